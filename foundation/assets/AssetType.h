#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "foundation/assets/DataAsset.h"

namespace engine {
class GameObject;
}

namespace Halvorn::AssetManagement {

// What a load asks for: the extension its key gets and how to tell whether a
// loaded object is of the requested class.
enum class AssetKind { Text, Data, SceneObject, Other };

// Marks the engine's scene-object class so that keys of templates get the
// template extension. The specialisation sits here, beside the primary
// template, so every file that asks for the kind of a scene object sees it: a
// file that saw only the primary would build another `AssetType::Of` for the
// same type, and an optimised build may keep either.
template <class T>
struct IsSceneObjectType : std::false_type {};
template <>
struct IsSceneObjectType<engine::GameObject> : std::true_type {};

struct AssetType {
    AssetKind kind = AssetKind::Other;
    std::type_index type = typeid(engine::Object);
    bool (*isInstance)(const engine::Object*) = nullptr;

    bool Accepts(const engine::Object* object) const { return object && isInstance(object); }

    template <class T>
    static AssetType Of() {
        AssetType t;
        if constexpr (std::is_same_v<T, TextAsset>) {
            t.kind = AssetKind::Text;
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            t.kind = AssetKind::Data;
        } else if constexpr (IsSceneObjectType<T>::value) {
            t.kind = AssetKind::SceneObject;
        } else {
            t.kind = AssetKind::Other;
        }
        t.type = typeid(T);
        t.isInstance = [](const engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        return t;
    }
};

}  // namespace Halvorn::AssetManagement
