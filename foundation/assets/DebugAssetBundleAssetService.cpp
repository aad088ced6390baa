#include "foundation/assets/DebugAssetBundleAssetService.h"

#include "foundation/assets/DebugAssetDownloadRequest.h"

namespace Halvorn::AssetManagement {

std::shared_ptr<IAssetDownloadRequest> DebugAssetBundleAssetService::CreateDownloadRequestImpl(
    DownloadOperationName name, const AsyncOperationHandle& handle, std::int64_t size) {
    if (!fakeDownload)
        return CatalogAssetBundleService::CreateDownloadRequestImpl(name, handle, size);
    // The reported size is ignored: the fake one is what the loading screen shows.
    return std::make_shared<DebugAssetDownloadRequest>(name, handle, DOWNLOAD_SIZE, DOWNLOAD_DURATION);
}

}  // namespace Halvorn::AssetManagement
