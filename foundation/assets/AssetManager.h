/*
 * Gives game code one object for loading content and for keeping it up to date. The manager caches
 * nothing: versions, readiness and progress are read from the bundle service at the moment of the
 * call, and errors of a load reach the caller as the asset service raises them.
 */
#pragma once

#include <memory>

#include "foundation/assets/IAssetBundleService.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/assets/IAssetService.h"

namespace Halvorn::AssetManagement {

// The asset manager: a facade whose every member forwards to the asset
// service (loads) or the asset-bundle service (content updates).
class AssetManager : public IAssetManager {
  public:
    // Shares ownership of both services. The pointers are not checked, so a null service is
    // allowed as long as no member that forwards to it is called.
    AssetManager(std::shared_ptr<IAssetService> assetService,
                 std::shared_ptr<IAssetBundleService> assetBundleService);

    // Hands out the service's own event, so a handler added here is raised by the service
    // directly. The reference must not outlive that service.
    engine::Event<bool>& LoadCompletedEvent() override { return assetBundleService->LoadCompletedEvent(); }
    engine::Event<IAssetDownloadRequest&>& DownloadingEvent() override {
        return assetBundleService->DownloadingEvent();
    }
    engine::Event<LoadFailedCause>& LoadFailedEvent() override {
        return assetBundleService->LoadFailedEvent();
    }
    bool canUpdateAssetBundles() const override { return assetBundleService->canUpdateAssetBundles(); }
    int loadedVersion() const override { return assetBundleService->loadedVersion(); }
    void latestVersion(int value) override { assetBundleService->latestVersion(value); }
    // Ready means that the bundles are loaded; the asset service is not asked.
    bool isReady() const override { return assetBundleService->isAssetBundlesLoaded(); }
    float downloadProgress() const override { return assetBundleService->downloadProgress(); }
    engine::Routine ForceUpdateAssetBundles() override;
    // Runs the service's TryUpdateAssetBundles, while the forced update keeps its name on both
    // sides.
    engine::Routine LoadOrUpdateAssetBundles() override;
    void LoadScene(const std::string& name) override { assetService->LoadScene(name); }
    std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& name,
                                                  engine::LoadSceneMode mode) override {
        return assetService->LoadSceneAsync(name, mode);
    }
    engine::GameObject* InstantiateSceneObject(const std::string& name, engine::Transform* parent,
                                               bool worldPositionStays) override {
        return assetService->Instantiate(name, parent, worldPositionStays);
    }
    using IAssetManager::InstantiateSceneObject;
    std::shared_ptr<IAssetRequestOf<engine::GameObject>> InstantiateAsync(const std::string& name,
                                                                          engine::Transform* parent,
                                                                          bool worldPositionStays) override {
        return assetService->InstantiateAsync(name, parent, worldPositionStays);
    }
    engine::Object* LoadAssetObject(const std::string& path, const AssetType& type) override {
        return assetService->LoadAssetObject(path, type);
    }
    std::shared_ptr<IAssetRequest> LoadAssetObjectAsync(const std::string& name,
                                                        const AssetType& type) override {
        return assetService->LoadAssetObjectAsync(name, type);
    }

    // Destroys the asset service, then the bundle service.
    void Dispose();

  private:
    // Members are destroyed in reverse order, so this pointer is let go after assetService, the
    // same order that Dispose uses.
    std::shared_ptr<IAssetBundleService> assetBundleService;
    std::shared_ptr<IAssetService> assetService;
};

}  // namespace Halvorn::AssetManagement
