#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace engine {

// Object templates are code: a prefab is a named factory that builds a fresh
// detached tree with its components, their template values and the references
// between them. Content registers its prefabs at start-up.
class PrefabRegistry {
  public:
    using Factory = std::function<std::unique_ptr<GameObject>()>;

    // Registers or replaces a prefab.
    static void Register(std::string name, Factory factory);
    static bool Contains(std::string_view name);
    static void Unregister(std::string_view name);

    // Builds a fresh detached tree (no hook has run). Null, with an error
    // logged, for an unknown name or a failing factory.
    static std::unique_ptr<GameObject> Build(std::string_view name);

    // Builds the prefab and places it under parent (or at the scene root);
    // the hooks run as the template's own flags say.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);

    // Builds the prefab and places it with its root deactivated, so services can
    // be injected before any Awake or OnEnable; templateActive receives the
    // template's own flag, which the caller restores with SetActive afterwards.
    static GameObject* InstantiateInactive(std::string_view name, GameObject* parent, bool* templateActive);
};

// Deep-copies a live or detached object (see GameObject::Clone) and places the
// copy, named "<name>(Clone)", under parent (or at the scene root).
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);

}  // namespace engine
