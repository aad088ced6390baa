#include "foundation/assets/CatalogAssetRequest.h"

#include "foundation/assets/content/ContentPackage.h"

namespace Halvorn::AssetManagement {

CatalogAssetRequest::CatalogAssetRequest(AsyncOperationHandle handle)
    : asyncOperationHandle(std::move(handle)) {
    subscription_ = asyncOperationHandle.OnCompleted([this](const AsyncOperationHandle&) { OnCompleted(); });
}

CatalogAssetRequest::~CatalogAssetRequest() {
    asyncOperationHandle.RemoveCompleted(subscription_);
}

void CatalogAssetRequest::OnCompleted() {
    subscription_ = 0;
    if (!isCancelled_)
        Completed.Invoke(*this);
}

void CatalogAssetRequest::Release() {
    // A running operation is left alone: releasing it now would drop a load
    // that someone may still be waiting for.
    if (asyncOperationHandle.IsDone() && asyncOperationHandle.IsValid())
        asyncOperationHandle.Release();
}

AssetRequest::AssetRequest(AsyncOperationHandle operation) : asyncOperation(std::move(operation)) {
    subscription_ = asyncOperation.OnCompleted([this](const AsyncOperationHandle&) {
        subscription_ = 0;
        if (!isCancelled_)
            Completed.Invoke(*this);
    });
}

AssetRequest::~AssetRequest() {
    asyncOperation.RemoveCompleted(subscription_);
}

}  // namespace Halvorn::AssetManagement
