#pragma once

#include <cstdint>

#include "engine/time/Stopwatch.h"
#include "foundation/assets/AssetLoadTypes.h"

namespace Halvorn::AssetManagement {

// The debug bundle service's switch: with fakeDownload on, the download it
// reports is a fake one of fixed size and duration over the real operation,
// to try the loading screen without a network. Nothing in the game sets it.
struct DebugAssetDownload {
    static constexpr std::int64_t DOWNLOAD_DURATION = 5;
    static constexpr std::int64_t DOWNLOAD_SIZE = 150000000;
    static inline bool fakeDownload = false;
};

// A download that takes at least `duration` whole seconds: its progress rises
// by whole seconds, and it is done once that time and the real operation are.
class DebugAssetDownloadRequest : public IAssetDownloadRequest {
  public:
    DebugAssetDownloadRequest(DownloadOperationName name, AsyncOperationHandle operationHandle,
                              std::int64_t size, std::int64_t duration)
        : name_(name),
          operation_(std::move(operationHandle)),
          size_(size),
          duration(duration),
          stopwatch(engine::Stopwatch::StartNew()) {}

    DownloadOperationName name() const override { return name_; }
    std::int64_t size() const override { return size_; }
    bool isDone() const override { return WholeSeconds() >= duration && operation_.IsDone(); }
    float percentComplete() const override;
    AsyncOperationStatus status() const override { return operation_.Status(); }
    bool isValid() const override { return operation_.IsValid(); }

  private:
    std::int64_t WholeSeconds() const { return stopwatch.ElapsedMilliseconds() / 1000; }

    DownloadOperationName name_;
    AsyncOperationHandle operation_;
    std::int64_t size_;
    std::int64_t duration;
    engine::Stopwatch stopwatch;
};

}  // namespace Halvorn::AssetManagement
