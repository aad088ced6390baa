/*
 * Hands the bundle service's update routines to the caller and ends both services.
 */
#include "foundation/assets/AssetManager.h"

#include "engine/routines/Routine.h"

namespace Halvorn::AssetManagement {

AssetManager::AssetManager(std::shared_ptr<IAssetService> service,
                           std::shared_ptr<IAssetBundleService> bundles)
    : assetBundleService(std::move(bundles)), assetService(std::move(service)) {}

engine::Routine AssetManager::ForceUpdateAssetBundles() {
    return assetBundleService->ForceUpdateAssetBundles();
}

engine::Routine AssetManager::LoadOrUpdateAssetBundles() {
    return assetBundleService->TryUpdateAssetBundles();
}

// Calls both services without a null check, so a manager built without a bundle service can load
// scenes but must not be disposed.
void AssetManager::Dispose() {
    assetService->Destroy();
    assetBundleService->Destroy();
}

}  // namespace Halvorn::AssetManagement
