#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/assets/AssetType.h"
#include "foundation/assets/IAssetRequest.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Halvorn::AssetManagement {

// Loads things by short name: data assets, object templates and scenes.
class IAssetService : public virtual engine::Object {
  public:
    // Blocking load; throws AssetNotFoundException(name) when nothing is there.
    template <class T>
    T* LoadAsset(const std::string& name) {
        return dynamic_cast<T*>(LoadAssetObject(name, AssetType::Of<T>()));
    }
    template <class T>
    std::shared_ptr<IAssetRequestOf<T>> LoadAssetAsync(const std::string& name) {
        return std::make_shared<TypedAssetRequest<T>>(LoadAssetObjectAsync(name, AssetType::Of<T>()));
    }
    // Instantiate, then the new object's component T (null when it has none;
    // the instance stays).
    template <class T>
    T* Instantiate(const std::string& name, engine::Transform* parent, bool worldPositionStays);

    virtual engine::Object* LoadAssetObject(const std::string& name, const AssetType& type) = 0;
    virtual std::shared_ptr<IAssetRequest> LoadAssetObjectAsync(const std::string& name,
                                                                const AssetType& type) = 0;
    virtual void LoadScene(const std::string& name) = 0;
    virtual std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& name,
                                                          engine::LoadSceneMode mode) = 0;
    virtual engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent,
                                            bool worldPositionStays) = 0;
    // A request whose asset is the new scene object.
    virtual std::shared_ptr<IAssetRequestOf<engine::GameObject>> InstantiateAsync(
        const std::string& name, engine::Transform* parent, bool worldPositionStays) = 0;
    virtual void Destroy() = 0;
};

template <class T>
T* IAssetService::Instantiate(const std::string& name, engine::Transform* parent, bool worldPositionStays) {
    engine::GameObject* instance = Instantiate(name, parent, worldPositionStays);
    return instance ? instance->GetComponent<T>() : nullptr;
}

}  // namespace Halvorn::AssetManagement
