/*
 * Settles the whole operation inside the constructor, so a routine that yields on it finds
 * keepWaiting already false.
 */
#include "foundation/assetpacks/DownloadSizeAsyncOperation.h"

#include <stdexcept>

namespace Halvorn::AssetDelivery::Operations {

DownloadSizeAsyncOperation::DownloadSizeAsyncOperation(const std::vector<std::string>& assetPacks) {
    if (assetPacks.empty()) {
        Complete(AssetManagement::AsyncOperationStatus::Succeeded, nullptr);
        return;
    }
    // No delivery library answers here: the first pack cannot be measured.
    completed_ = true;
    Complete(AssetManagement::AsyncOperationStatus::Failed,
             std::make_exception_ptr(
                 std::runtime_error("Failed to retrieve pending assetPack size AssetPackUnavailable")));
}

// Leaves result_ at its initial 0 on both paths: a failed measurement also reads 0 bytes, so
// callers must look at Status before they use Result.
void DownloadSizeAsyncOperation::Complete(AssetManagement::AsyncOperationStatus status,
                                          std::exception_ptr exception) {
    status_ = status;
    exception_ = std::move(exception);
    isDone_ = true;
}

}  // namespace Halvorn::AssetDelivery::Operations
