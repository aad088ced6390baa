/*
 * Maps prefab names to factories and turns what a factory returns into a named, placed object
 * tree. Build does the lookup, the guarded factory call and the naming; the two prefab
 * instantiation methods add the "(Clone)" suffix and hand ownership to GameObject::Adopt. The free
 * Instantiate shares only that last part, copying an existing object without touching the map.
 */
#include "engine/scene/PrefabRegistry.h"

#include <exception>
#include <map>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation finds a constructed map.
// std::less<> allows lookups by string_view without a temporary string.
std::map<std::string, PrefabRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, PrefabRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void PrefabRegistry::Register(std::string name, Factory factory) {
    Factories()[std::move(name)] = std::move(factory);
}

bool PrefabRegistry::Contains(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

void PrefabRegistry::Unregister(std::string_view name) {
    if (auto it = Factories().find(name); it != Factories().end())
        Factories().erase(it);
}

std::unique_ptr<GameObject> PrefabRegistry::Build(std::string_view name) {
    auto it = Factories().find(name);
    if (it == Factories().end()) {
        Log::Error("Prefab '" + std::string(name) + "' is not registered.", "PrefabRegistry");
        return nullptr;
    }
    // Copied so that a factory which replaces or unregisters its own name does not destroy the
    // callable still running.
    const Factory factory = it->second;
    std::unique_ptr<GameObject> tree;
    if (!RunLoggingExceptions([&] { tree = factory(); },
                              [name] { return "Prefab '" + std::string(name) + "'"; },
                              "unknown exception while building the prefab"))
        return nullptr;
    if (!tree) {
        Log::Error("Prefab '" + std::string(name) + "' built nothing.", "PrefabRegistry");
        return nullptr;
    }
    tree->SetPrefabName(std::string(name));
    return tree;
}

GameObject* PrefabRegistry::Instantiate(std::string_view name, GameObject* parent, bool worldPositionStays) {
    auto tree = Build(name);
    if (!tree)
        return nullptr;
    // Changes the object name only: a tree named "Crate" becomes "Crate(Clone)", while the prefab
    // name set by Build stays as registered.
    tree->SetName(tree->name() + "(Clone)");
    return GameObject::Adopt(std::move(tree), parent, worldPositionStays);
}

GameObject* PrefabRegistry::InstantiateInactive(std::string_view name, GameObject* parent,
                                                bool* templateActive) {
    auto tree = Build(name);
    if (!tree)
        return nullptr;
    // Read before SetActive(false), which would otherwise hide the template's own value.
    if (templateActive)
        *templateActive = tree->activeSelf();
    tree->SetActive(false);
    tree->SetName(tree->name() + "(Clone)");
    return GameObject::Adopt(std::move(tree), parent, false);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Log::Error("The object to instantiate is null.", "Instantiate");
        return nullptr;
    }
    auto copy = original->Clone();
    if (!copy)
        return nullptr;
    copy->SetName(original->name() + "(Clone)");
    return GameObject::Adopt(std::move(copy), parent, worldPositionStays);
}

}  // namespace engine
