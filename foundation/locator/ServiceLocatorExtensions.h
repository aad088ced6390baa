#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/locator/IServiceLocator.h"

namespace Halvorn {

// Instantiation with injection: the copy is made inactive, every consumer in
// it receives the services, and only then is it activated as the template's
// own flag says, so creation and enable callbacks find their services in
// place. The template's flag is always restored; when injection or
// activation fails the half-built copy is destroyed before the failure goes
// on to the caller. With keepInactive the copy stays inactive for the caller
// to activate. Templates are scene objects (live or detached) or registered
// prefabs by name.
class ServiceLocatorExtensions {
  public:
    static engine::GameObject* Instantiate(IServiceLocator& serviceLocator,
                                           engine::GameObject& sceneObjectTemplate,
                                           engine::Transform* parent = nullptr,
                                           bool instantiateInWorldSpace = false, bool keepInactive = false);

    // The core clone of a registered prefab. Throws ArgumentException for an
    // unknown prefab or one whose factory fails.
    static engine::GameObject* Instantiate(IServiceLocator& serviceLocator, std::string_view prefabName,
                                           engine::Transform* parent = nullptr,
                                           bool instantiateInWorldSpace = false, bool keepInactive = false);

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
    static TComponent* Instantiate(IServiceLocator& serviceLocator, std::string_view prefabName,
                                   engine::Transform* parent = nullptr, bool instantiateInWorldSpace = false,
                                   bool keepInactive = false) {
        return Instantiate(serviceLocator, prefabName, parent, instantiateInWorldSpace, keepInactive)
            ->template GetComponent<TComponent>();
    }
};

}  // namespace Halvorn
