#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/bundles/providers/ResourceHandlers.h"

namespace Halvorn::AssetDelivery {

// What a provided bundle resource gives: the loaded bundle.
class IAssetBundleResource : public virtual engine::Object {
  public:
    virtual std::shared_ptr<AssetBundle> GetAssetBundle() = 0;
};

// A bundle resource loaded by the first handler of its chain that accepts
// the path. A bundle already loaded with the same hash is handed back at
// once; one of the same name with another hash is unloaded first.
class ModularAssetBundleResource : public IAssetBundleResource,
                                   public std::enable_shared_from_this<ModularAssetBundleResource> {
  public:
    using Handler = std::shared_ptr<ResourceHandlers::IAssetBundleResourceHandler>;

    explicit ModularAssetBundleResource(std::vector<Handler> modules) : modules(std::move(modules)) {}

    void Start(std::shared_ptr<ProvideHandle> provideHandle);
    std::shared_ptr<AssetBundle> GetAssetBundle() override { return assetBundle; }
    void Unload();

    const std::vector<Handler> modules;
    // The request until it is completed.
    // The request until it is completed.
    std::shared_ptr<ProvideHandle> provideHandle;
    ResourceHandlers::IAssetBundleResourceHandler* activeHandler = nullptr;
    std::shared_ptr<AssetBundle> assetBundle;
    std::optional<BundleRequestOptions> requestOptions;

  private:
    void OnCompleted(ResourceHandlers::IAssetBundleResourceHandler& handler,
                     std::shared_ptr<AssetBundle> bundle, std::exception_ptr exception);
    void CompleteRequest(bool success, std::exception_ptr exception);
};

namespace ResourceProviders {

// The bundle provider: local file, asset pack, archive, download.
class AssetPackBundleAsyncProvider {
  public:
    static std::vector<ModularAssetBundleResource::Handler> CreateChain();
    void Provide(std::shared_ptr<ProvideHandle> provideHandle);
    // A missing location is an argument error; a null asset logs a warning.
    void Release(const ResourceLocation* location, engine::Object* asset);
};

// The same, with blocking loads once handleSynchronously is set (after the
// update's dependency download).
class AssetPackBundleSyncProvider {
  public:
    static inline bool handleSynchronously = false;
    static std::vector<ModularAssetBundleResource::Handler> CreateChain();
    void Provide(std::shared_ptr<ProvideHandle> provideHandle);
    void Release(const ResourceLocation* location, engine::Object* asset);
};

// A file loaded out of an already loaded bundle (the first dependency that
// is a bundle resource), at once.
class BundledFile : public engine::Object {
  public:
    std::string path;
    std::string bytes;
};

class SyncBundledAssetProvider {
  public:
    void Provide(ProvideHandle& provideHandle);
};

}  // namespace ResourceProviders
}  // namespace Halvorn::AssetDelivery
