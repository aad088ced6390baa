/*
 * Puts typed loading on top of untyped virtual functions. A template cannot be virtual, so
 * LoadAsset and LoadAssetAsync turn T into an AssetType, call LoadAssetObject or
 * LoadAssetObjectAsync, and convert the result back to T. An implementation overrides the untyped
 * functions and gets the typed ones with them.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/assets/AssetLoadTypes.h"
#include "foundation/assets/IAssetService.h"

namespace engine {
class Routine;
}

namespace Halvorn::AssetManagement {

// The one way the game reaches its content: data assets, object templates
// and scenes by short name, and the loading or updating of the downloadable
// content with progress and completion events.
class IAssetManager : public virtual engine::Object {
  public:
    virtual engine::Event<bool>& LoadCompletedEvent() = 0;
    virtual engine::Event<IAssetDownloadRequest&>& DownloadingEvent() = 0;
    virtual engine::Event<LoadFailedCause>& LoadFailedEvent() = 0;
    virtual bool canUpdateAssetBundles() const = 0;
    virtual int loadedVersion() const = 0;
    virtual void latestVersion(int value) = 0;
    virtual bool isReady() const = 0;
    virtual float downloadProgress() const = 0;
    virtual engine::Routine ForceUpdateAssetBundles() = 0;
    virtual engine::Routine LoadOrUpdateAssetBundles() = 0;
    virtual void LoadScene(const std::string& name) = 0;
    virtual std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& name,
                                                          engine::LoadSceneMode mode) = 0;

    // Blocking load by short name ("BalanceData/DescriptionLinker"); throws
    // AssetNotFoundException with that name when there is nothing.
    template <class T>
    T* LoadAsset(const std::string& path) {
        // An object that loads but is not a T gives null, so a caller has both the exception and
        // null to deal with.
        return dynamic_cast<T*>(LoadAssetObject(path, AssetType::Of<T>()));
    }
    template <class T>
    std::shared_ptr<IAssetRequestOf<T>> LoadAssetAsync(const std::string& name) {
        // The wrapper drops its subscription when destroyed, so a caller that listens to its
        // events must keep the returned pointer.
        return std::make_shared<TypedAssetRequest<T>>(LoadAssetObjectAsync(name, AssetType::Of<T>()));
    }
    // Default arguments are chosen by the static type of the call, so calls through this interface
    // use these, whatever an override declares.
    virtual engine::GameObject* InstantiateSceneObject(const std::string& name,
                                                       engine::Transform* parent = nullptr,
                                                       bool worldPositionStays = false) = 0;
    template <class T>
    T* InstantiateSceneObject(const std::string& name, engine::Transform* parent = nullptr,
                              bool worldPositionStays = false);
    virtual std::shared_ptr<IAssetRequestOf<engine::GameObject>> InstantiateAsync(
        const std::string& name, engine::Transform* parent = nullptr, bool worldPositionStays = false) = 0;

    virtual engine::Object* LoadAssetObject(const std::string& path, const AssetType& type) = 0;
    virtual std::shared_ptr<IAssetRequest> LoadAssetObjectAsync(const std::string& name,
                                                                const AssetType& type) = 0;
};

template <class T>
T* IAssetManager::InstantiateSceneObject(const std::string& name, engine::Transform* parent,
                                         bool worldPositionStays) {
    // Without a template argument T cannot be deduced, so this calls the virtual overload and not
    // itself.
    engine::GameObject* instance = InstantiateSceneObject(name, parent, worldPositionStays);
    // Null means no instance or no such component. In the second case the new object is not
    // destroyed here, though the caller gets no pointer to it.
    return instance ? instance->GetComponent<T>() : nullptr;
}

}  // namespace Halvorn::AssetManagement
