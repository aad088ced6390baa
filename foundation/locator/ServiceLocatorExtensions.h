#pragma once

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/assets/AssetType.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/assets/content/AsyncOperationHandle.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/locator/IServiceLocator.h"

// Instantiation with injection: the copy is made inactive, every consumer in
// it receives the services, and only then is it activated as the template's
// own flag says, so creation and enable callbacks find their services in
// place. The template's flag is always restored; when injection or
// activation fails the half-built copy is destroyed before the failure goes
// on to the caller. With keepInactive the copy stays inactive for the caller
// to activate. Templates are scene objects (live or detached), registered
// prefabs by name, or the templates the content catalog names by address.
class ServiceLocatorExtensions {
    using IServiceLocator = Halvorn::IServiceLocator;

  public:
    static engine::GameObject* Instantiate(IServiceLocator& serviceLocator,
                                           engine::GameObject& sceneObjectTemplate,
                                           engine::Transform* parent = nullptr,
                                           bool instantiateInWorldSpace = false, bool keepInactive = false);

    // The core clone of a registered prefab. Throws ArgumentException for an
    // unknown prefab or one whose factory fails.
    static engine::GameObject* InstantiatePrefab(IServiceLocator& serviceLocator, std::string_view prefabName,
                                                 engine::Transform* parent = nullptr,
                                                 bool instantiateInWorldSpace = false,
                                                 bool keepInactive = false);

    // The copy's component of type TComponent (null when it has none).
    template <class TComponent>
    static TComponent* Instantiate(IServiceLocator& serviceLocator, engine::GameObject& sceneObjectTemplate,
                                   engine::Transform* parent = nullptr, bool instantiateInWorldSpace = false,
                                   bool keepInactive = false) {
        return Instantiate(serviceLocator, sceneObjectTemplate, parent, instantiateInWorldSpace, keepInactive)
            ->template GetComponent<TComponent>();
    }

    // Copies the component's scene object; the copy's component of type TComponent.
    template <class TComponent, class = std::enable_if_t<std::is_base_of_v<engine::Component, TComponent>>>
    static TComponent* Instantiate(IServiceLocator& serviceLocator, TComponent& componentTemplate,
                                   engine::Transform* parent = nullptr, bool instantiateInWorldSpace = false,
                                   bool keepInactive = false) {
        return Instantiate(serviceLocator, *componentTemplate.gameObject(), parent, instantiateInWorldSpace,
                           keepInactive)
            ->template GetComponent<TComponent>();
    }

    template <class TComponent>
    static TComponent* InstantiatePrefab(IServiceLocator& serviceLocator, std::string_view prefabName,
                                         engine::Transform* parent = nullptr,
                                         bool instantiateInWorldSpace = false, bool keepInactive = false) {
        return InstantiatePrefab(serviceLocator, prefabName, parent, instantiateInWorldSpace, keepInactive)
            ->template GetComponent<TComponent>();
    }

    // Catalog forms. The content catalog maps a template's address to the
    // code template (a registered prefab) that builds it, or to a template
    // file of the bundle, read and checked once and then built like a prefab;
    // either is instantiated as above. No template asset is loaded, so there is
    // no load to hold on the copy. Throws AssetNotFoundException with the
    // address when the catalog names no template there. A template file that
    // does not build answers null, with its error (file, node, field) logged,
    // and leaves nothing in the scene.
    static engine::GameObject* Instantiate(IServiceLocator& serviceLocator,
                                           const Halvorn::AssetManagement::AssetReference& templateReference,
                                           engine::Transform* parent = nullptr,
                                           bool instantiateInWorldSpace = false, bool keepInactive = false);
    static engine::GameObject* InstantiateAddress(IServiceLocator& serviceLocator, const std::string& address,
                                                  engine::Transform* parent = nullptr,
                                                  bool instantiateInWorldSpace = false,
                                                  bool keepInactive = false);
    template <class TComponent>
    static TComponent* Instantiate(IServiceLocator& serviceLocator,
                                   const Halvorn::AssetManagement::AssetReference& templateReference,
                                   engine::Transform* parent = nullptr, bool instantiateInWorldSpace = false,
                                   bool keepInactive = false) {
        return Instantiate<TComponent>(serviceLocator, templateReference.runtimeKey, parent,
                                       instantiateInWorldSpace, keepInactive);
    }
    template <class TComponent>
    static TComponent* Instantiate(IServiceLocator& serviceLocator, const std::string& address,
                                   engine::Transform* parent = nullptr, bool instantiateInWorldSpace = false,
                                   bool keepInactive = false) {
        engine::GameObject* copy =
            InstantiateAddress(serviceLocator, address, parent, instantiateInWorldSpace, keepInactive);
        return copy ? copy->template GetComponent<TComponent>() : nullptr;
    }

    // Starts the content catalog's load of the address, hands its handle to the
    // caller and waits for it; the loaded asset, or null when the load failed.
    template <class TAsset>
    static TAsset* LoadReference(const std::string& address,
                                 Halvorn::AssetManagement::AsyncOperationHandle& handle) {
        handle = Halvorn::AssetManagement::Content::ContentPackage::Instance().LoadAssetAsync(
            Halvorn::AssetManagement::Utils::AssetBundleUtils::GetAssetPath<TAsset>(address),
            Halvorn::AssetManagement::AssetType::Of<TAsset>());
        return dynamic_cast<TAsset*>(handle.WaitForCompletion());
    }

  private:
    // The catalog's template entry at the address.
    static const Halvorn::AssetManagement::Content::CatalogEntry& TemplateEntryAt(const std::string& address);
};
