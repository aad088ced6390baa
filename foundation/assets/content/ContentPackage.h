#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/assets/AssetType.h"
#include "foundation/assets/content/AsyncOperationHandle.h"
#include "foundation/assets/content/ContentCatalog.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace Halvorn::AssetManagement::Content {

// Our content-catalog package: loads the assets, templates and scenes that a
// bundle's catalog lists, as operations that complete when the package is
// updated (once per frame) or waited for. A loaded asset is shared by every
// load of its key and stays until its last operation is released.
class ContentPackage {
  public:
    // Builds an object template or a scene named by the catalog; the scene
    // layer installs these (the package knows no scene objects).
    // The new instance belongs to its scene, not to the operation.
    using TemplateInstantiator = std::function<engine::GameObject*(
        const std::string& templateName, engine::GameObject* parent, bool instantiateInWorldSpace)>;
    // Loads a scene: at once when synchronous (answering whether it loaded),
    // else started, calling done(succeeded) when it is loaded.
    using SceneLoader = std::function<bool(const std::string& sceneName, int mode, bool synchronous,
                                           std::function<void(bool)> done)>;

    ContentPackage();
    ContentPackage(const ContentPackage&) = delete;
    ContentPackage& operator=(const ContentPackage&) = delete;

    // The process's package.
    static ContentPackage& Instance();

    // Reads the bundle's catalog now; false when it cannot be read.
    bool Initialize(const std::filesystem::path& root);
    bool IsInitialized() const { return catalog_.has_value(); }
    const ContentCatalog* catalog() const { return catalog_ ? &*catalog_ : nullptr; }
    // The problems met so far (catalog entries left out, assets that did not load).
    const std::vector<ContentProblem>& problems() const { return problems_; }

    AsyncOperationHandle LoadAssetAsync(const std::string& key, const AssetType& type);
    AsyncOperationHandle LoadResourceAsync(const std::string& name, const AssetType& type);
    AsyncOperationHandle InstantiateAsync(const std::string& key, engine::GameObject* parent,
                                          bool instantiateInWorldSpace, bool trackHandle);
    // A built-in template (a resource entry naming a template) instantiated
    // when the operation completes.
    AsyncOperationHandle InstantiateResourceAsync(const std::string& name, engine::GameObject* parent,
                                                  bool instantiateInWorldSpace);
    AsyncOperationHandle LoadSceneAsync(const std::string& key, int loadSceneMode, bool activateOnLoad,
                                        int priority);
    // Completes with the catalog read anew from the root.
    AsyncOperationHandle InitializeAsync();
    AsyncOperationHandle GetDownloadSizeAsync(const std::string& key);
    AsyncOperationHandle DownloadDependenciesAsync(const std::string& key);
    AsyncOperationHandle CheckForCatalogUpdates();
    AsyncOperationHandle UpdateCatalogs(const std::vector<std::string>& catalogIds);

    void Release(const AsyncOperationHandle& handle) { handle.Release(); }

    // Completes every operation started before this call, in start order.
    void Update();
    std::size_t PendingCount() const { return pending_.size(); }

    // Completes the package's operations once per frame of the runtime.
    void AttachTo(engine::Runtime& runtime);

    // By default templates are the engine's prefabs and scenes its registered scenes.
    void SetTemplateInstantiator(TemplateInstantiator instantiator) {
        instantiate_ = std::move(instantiator);
    }
    void SetSceneLoader(SceneLoader loader) { loadScene_ = std::move(loader); }

    // Shared objects of the keys loaded now (for tests and the content check).
    std::size_t LoadedCount() const { return loaded_->size(); }

  private:
    struct Loaded {
        std::shared_ptr<engine::Object> asset;
        int holders = 0;
    };

    AsyncOperationHandle Start(std::string debugName, std::function<void(AsyncOperation&)> work);
    AsyncOperationHandle Fail(std::string debugName, const std::string& message);
    // Loads a catalog entry's object, sharing it with other loads of the key.
    void LoadEntry(AsyncOperation& op, const std::string& cacheKey, const CatalogEntry& entry,
                   const AssetType& type);
    // Instantiates the template through the installed instantiator; the
    // operation borrows the new object.
    AsyncOperationHandle StartInstantiate(std::string debugName, std::string templateName,
                                          engine::GameObject* parent, bool instantiateInWorldSpace);

    std::optional<ContentCatalog> catalog_;
    std::filesystem::path root_;
    std::vector<ContentProblem> problems_;
    // Shared with the release hooks of operations, which may outlive the package.
    std::shared_ptr<std::map<std::string, Loaded>> loaded_ =
        std::make_shared<std::map<std::string, Loaded>>();
    std::deque<std::shared_ptr<AsyncOperation>> pending_;
    TemplateInstantiator instantiate_;
    SceneLoader loadScene_;
};

}  // namespace Halvorn::AssetManagement::Content
