/*
 * Builds the ten-step content update and connects its steps to the pipeline's events. The steps
 * pass data directly: the update step reads the ids of the check step, and the download event adds
 * up the two size steps. AssetBundleLoadingPipelineBase then runs the list in its order, while the
 * factory keeps the proxies and hands the same ones to each pipeline it creates.
 */
#include "foundation/bundles/pipelines/DefaultAsssetBundleLoadingPipeline.h"

#include "foundation/bundles/ContentUpdateCatalogProxy.h"
#include "foundation/bundles/operations/CacheOperations.h"
#include "foundation/bundles/operations/CatalogOperations.h"
#include "foundation/bundles/operations/DownloadOperations.h"

namespace Halvorn::AssetManagement::Pipelines {

using namespace Operations;

DefaultAsssetBundleLoadingPipeline::DefaultAsssetBundleLoadingPipeline(
    std::shared_ptr<ICatalogProxy> catalog, std::shared_ptr<IAssetDeliveryProxy> assetDelivery,
    const std::string& defaultBundlesTag, bool clearCache, bool checkCatalog,
    const ApplicationVersion& applicationVersion) {
    auto clear = std::make_shared<ClearCacheOperation>(clearCache);
    // The handlers capture a bare this, so the pipeline must outlive any advance of its steps.
    clear->Completed().Add([this](IAsyncOperation& step) { OnCacheCleared(step); });
    auto check = std::make_shared<CheckForCatalogUpdatesOperation>(catalog, checkCatalog);
    // The same check object also goes into operations_, so its ids are there when the update step
    // first runs.
    auto update = std::make_shared<UpdateCatalogOperation>(catalog, check);
    update->DownloadOperationCreated.Add([this](const AsyncOperationHandle& handle) {
        // -1 takes the place of a size, since the size steps run later.
        CreateDownloadingEvent(DownloadOperationName::UpdateCatalogs, handle, -1);
    });
    update->Completed().Add([this](IAsyncOperation& step) { OnCatalogUpdated(step); });
    auto packSize = std::make_shared<GetAssetPackSizeOperation>(assetDelivery, defaultBundlesTag);
    auto downloadSize = std::make_shared<GetDownloadSizeOperation>(catalog, defaultBundlesTag);
    auto download =
        std::make_shared<DownloadDependenciesOperation>(catalog, assetDelivery, defaultBundlesTag);
    // The sizes are read when the event fires, after steps 8 and 9 have succeeded; read here, they
    // would not exist yet. The copied pointers keep both steps alive for the handler.
    download->DownloadOperationCreated.Add(
        [this, packSize, downloadSize](const AsyncOperationHandle& handle) {
            CreateDownloadingEvent(DownloadOperationName::DownloadDependencies, handle,
                                   packSize->result() + downloadSize->result());
        });
    // The order matters: the cache is awaited again after clearing, the catalog cache is cleared
    // before the check, and both sizes come before the download.
    operations_ = {std::make_shared<InitializeCacheOperation>(),
                   clear,
                   std::make_shared<InitializeCacheOperation>(),
                   std::make_shared<InitializeCatalogOperation>(catalog, applicationVersion),
                   std::make_shared<ClearCatalogOperation>(catalog, checkCatalog),
                   check,
                   update,
                   packSize,
                   downloadSize,
                   download};
}

DefaultAssetBundleLoadingPipelineFactory::DefaultAssetBundleLoadingPipelineFactory()
    : DefaultAssetBundleLoadingPipelineFactory(std::make_shared<ContentUpdateCatalogProxy>(),
                                               std::make_shared<AssetDeliveryProxy>(), DEFAULT_BUNDLE_TAG) {}

DefaultAssetBundleLoadingPipelineFactory::DefaultAssetBundleLoadingPipelineFactory(
    std::shared_ptr<ICatalogProxy> catalog, std::shared_ptr<IAssetDeliveryProxy> assetDelivery,
    std::string defaultBundlesTag)
    : catalog(std::move(catalog)),
      assetDelivery(std::move(assetDelivery)),
      defaultBundlesTag(std::move(defaultBundlesTag)) {}

std::shared_ptr<IAssetBundleLoadingPipeline> DefaultAssetBundleLoadingPipelineFactory::Create(
    bool clearCache, bool checkCatalog, const ApplicationVersion& applicationVersion) {
    // Each call makes a new pipeline, because a finished one does not run again.
    return std::make_shared<DefaultAsssetBundleLoadingPipeline>(catalog, assetDelivery, defaultBundlesTag,
                                                                clearCache, checkCatalog, applicationVersion);
}

}  // namespace Halvorn::AssetManagement::Pipelines
