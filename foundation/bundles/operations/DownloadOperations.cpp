/*
 * Measures and downloads the content of a tag. The size and download steps start their request on
 * the first advance and poll it in that same advance, so a request that is done at once costs a
 * single advance.
 */
#include "foundation/bundles/operations/DownloadOperations.h"

namespace Halvorn::AssetManagement::Operations {

bool GetAssetPackSizeOperation::MoveNext() {
    if (!sizeHandle)
        sizeHandle = assetDelivery->GetDownloadSizeAsync(defaultBundlesTag);
    if (!sizeHandle->IsDone())
        return true;
    Complete(sizeHandle->Status(), sizeHandle->OperationException());
    return false;
}

bool GetDownloadSizeOperation::MoveNext() {
    if (!started_) {
        started_ = true;
        sizeHandle = catalog->GetDownloadSizeAsync(defaultBundlesTag);
    }
    if (!sizeHandle.IsDone())
        return true;
    Complete(sizeHandle.Status(), sizeHandle.OperationException());
    return false;
}

void GetDownloadSizeOperation::Dispose() {
    if (sizeHandle.IsValid())
        catalog->Release(sizeHandle);
    sizeHandle = {};
}

bool DownloadDependenciesOperation::MoveNext() {
    if (!started_) {
        started_ = true;
        // Set before the download starts, so that its bundle loads already see the asynchronous
        // mode.
        assetDelivery->handleSynchronously(false);
        operationHandle = catalog->DownloadDependenciesAsync(defaultBundlesTag, false);
        DownloadOperationCreated.Invoke(operationHandle);
    }
    if (!operationHandle.IsDone())
        return true;
    // Blocking loads come back before Complete, so Completed listeners find them restored; a
    // failed download restores them too, since only IsDone is tested.
    assetDelivery->handleSynchronously(true);
    Complete(operationHandle.Status(), operationHandle.OperationException());
    return false;
}

void DownloadDependenciesOperation::Dispose() {
    if (operationHandle.IsValid())
        catalog->Release(operationHandle);
    operationHandle = {};
}

bool ToggleSynchronousLoadingOperation::MoveNext() {
    assetDelivery->handleSynchronously(value);
    Complete(AsyncOperationStatus::Succeeded);
    return false;
}

}  // namespace Halvorn::AssetManagement::Operations
