/*
 * Both calls are forwarded unchanged to CatalogAssetDelivery. Code that works through the proxy
 * can therefore be given a substitute, and nothing is stored or decided here.
 */
#include "foundation/assetpacks/CatalogAssetDelivery.h"
#include "foundation/bundles/IAssetDeliveryProxy.h"

namespace Halvorn::AssetManagement {

void AssetDeliveryProxy::handleSynchronously(bool value) {
    AssetDelivery::CatalogAssetDelivery::handleSynchronously(value);
}

std::shared_ptr<AssetDelivery::Operations::DownloadSizeAsyncOperation>
AssetDeliveryProxy::GetDownloadSizeAsync(const std::string& defaultBundlesTag) {
    return AssetDelivery::CatalogAssetDelivery::GetDownloadSizeAsync(defaultBundlesTag);
}

}  // namespace Halvorn::AssetManagement
