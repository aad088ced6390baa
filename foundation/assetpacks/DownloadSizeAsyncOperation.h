#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/routines/Waits.h"
#include "foundation/assets/content/AsyncOperationHandle.h"

namespace Halvorn::AssetDelivery::Operations {

// How many bytes the asset packs behind some content still have to download.
// A routine can wait on it. There is no asset-pack delivery on this platform,
// so no pack can be measured: without packs the operation is done at once
// with 0 bytes, and a pack name makes it fail.
class DownloadSizeAsyncOperation : public engine::CustomYield {
  public:
    explicit DownloadSizeAsyncOperation(const std::vector<std::string>& assetPacks);

    bool IsDone() const { return isDone_; }
    std::int64_t Result() const { return result_; }
    AssetManagement::AsyncOperationStatus Status() const { return status_; }
    std::exception_ptr OperationException() const { return exception_; }
    bool keepWaiting() const override { return !isDone_; }

  private:
    void Complete(AssetManagement::AsyncOperationStatus status, std::exception_ptr exception);

    bool isDone_ = false;
    std::int64_t result_ = 0;
    AssetManagement::AsyncOperationStatus status_ = AssetManagement::AsyncOperationStatus::None;
    std::exception_ptr exception_;
    bool completed_ = false;
};

}  // namespace Halvorn::AssetDelivery::Operations
