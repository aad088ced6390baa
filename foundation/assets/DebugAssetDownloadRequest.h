#pragma once

#include <cstdint>

#include "engine/time/Stopwatch.h"
#include "foundation/bundles/AssetDownloadRequest.h"

namespace Halvorn::AssetManagement {

// A download that takes at least `duration` whole seconds: its progress rises
// by whole seconds, and it is done once that time and the real operation are.
// The debug bundle service reports it in place of the real one (see
// DebugAssetBundleAssetService::fakeDownload).
class DebugAssetDownloadRequest : public AssetDownloadRequest {
  public:
    DebugAssetDownloadRequest(DownloadOperationName name, AsyncOperationHandle operationHandle,
                              std::int64_t size, std::int64_t duration)
        : AssetDownloadRequest(name, std::move(operationHandle), size),
          duration(duration),
          stopwatch(engine::Stopwatch::StartNew()) {}

    bool isDone() const override { return WholeSeconds() >= duration && AssetDownloadRequest::isDone(); }
    float percentComplete() const override;
    AsyncOperationStatus status() const override { return AssetDownloadRequest::status(); }

  private:
    std::int64_t WholeSeconds() const { return stopwatch.ElapsedMilliseconds() / 1000; }

    std::int64_t duration;
    engine::Stopwatch stopwatch;
};

}  // namespace Halvorn::AssetManagement
