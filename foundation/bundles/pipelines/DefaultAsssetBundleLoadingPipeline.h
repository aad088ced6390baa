#pragma once

#include <memory>
#include <string>

#include "foundation/assets/ICatalogProxy.h"
#include "foundation/bundles/IAssetDeliveryProxy.h"
#include "foundation/bundles/pipelines/AssetBundleLoadingPipelineBase.h"

namespace Halvorn::AssetManagement::Pipelines {

// The game's update (the name keeps its three "s"): prepare the bundle cache,
// initialize the catalog, refresh it when asked, measure and download.
//  1 InitializeCache  2 ClearCache  3 InitializeCache  4 InitializeCatalog
//  5 ClearCatalog  6 CheckForCatalogUpdates  7 UpdateCatalog
//  8 GetAssetPackSize  9 GetDownloadSize  10 DownloadDependencies
class DefaultAsssetBundleLoadingPipeline : public AssetBundleLoadingPipelineBase {
  public:
    DefaultAsssetBundleLoadingPipeline(std::shared_ptr<ICatalogProxy> catalog,
                                       std::shared_ptr<IAssetDeliveryProxy> assetDelivery,
                                       const std::string& defaultBundlesTag, bool clearCache,
                                       bool checkCatalog, const ApplicationVersion& applicationVersion);
};

// Creates the default pipeline over one catalog, delivery and tag.
class DefaultAssetBundleLoadingPipelineFactory : public IAssetBundleLoadingPipelineFactory {
  public:
    static constexpr const char* DEFAULT_BUNDLE_TAG = "default";

    // The game's catalog proxy (see ContentUpdateCatalogProxy), the asset
    // delivery and the tag "default".
    DefaultAssetBundleLoadingPipelineFactory();
    DefaultAssetBundleLoadingPipelineFactory(std::shared_ptr<ICatalogProxy> catalog,
                                             std::shared_ptr<IAssetDeliveryProxy> assetDelivery,
                                             std::string defaultBundlesTag);

    std::shared_ptr<IAssetBundleLoadingPipeline> Create(
        bool clearCache, bool checkCatalog, const ApplicationVersion& applicationVersion) override;

    const std::shared_ptr<ICatalogProxy> catalog;
    const std::shared_ptr<IAssetDeliveryProxy> assetDelivery;
    const std::string defaultBundlesTag;
};

}  // namespace Halvorn::AssetManagement::Pipelines
