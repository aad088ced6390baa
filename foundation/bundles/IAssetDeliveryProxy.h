#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/assetpacks/DownloadSizeAsyncOperation.h"

namespace Halvorn::AssetManagement {

// How the update reaches the asset-pack delivery.
class IAssetDeliveryProxy : public virtual engine::Object {
  public:
    // Switches the bundle providers between blocking and asynchronous loads.
    virtual void handleSynchronously(bool value) = 0;
    virtual std::shared_ptr<AssetDelivery::Operations::DownloadSizeAsyncOperation> GetDownloadSizeAsync(
        const std::string& defaultBundlesTag) = 0;
};

// The proxy over CatalogAssetDelivery.
class AssetDeliveryProxy : public IAssetDeliveryProxy {
  public:
    void handleSynchronously(bool value) override;
    std::shared_ptr<AssetDelivery::Operations::DownloadSizeAsyncOperation> GetDownloadSizeAsync(
        const std::string& defaultBundlesTag) override;
};

}  // namespace Halvorn::AssetManagement
