#pragma once

#include <cstdint>

#include "foundation/assets/AssetLoadTypes.h"

namespace Halvorn::AssetManagement {

// A download of the content update as the bundle service reports it: the
// catalog update (size -1) or the dependency download (bytes to fetch).
class AssetDownloadRequest : public IAssetDownloadRequest {
  public:
    AssetDownloadRequest(DownloadOperationName name, AsyncOperationHandle operationHandle, std::int64_t size)
        : operationHandle(std::move(operationHandle)), name_(name), size_(size) {}

    DownloadOperationName name() const override { return name_; }
    std::int64_t size() const override { return size_; }
    bool isValid() const override { return operationHandle.IsValid(); }
    // The enumerator's current value: the operation's result.
    engine::Object* Current() const { return operationHandle.Result(); }
    // True while not done.
    bool MoveNext() const { return !isDone(); }
    void Reset() {}
    bool isDone() const override { return operationHandle.IsDone(); }
    float percentComplete() const override {
        return operationHandle.IsValid() ? operationHandle.PercentComplete() : 0;
    }
    AsyncOperationStatus status() const override { return operationHandle.Status(); }

    const AsyncOperationHandle operationHandle;

  private:
    DownloadOperationName name_;
    std::int64_t size_;
};

}  // namespace Halvorn::AssetManagement
