#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Creating and cloning scene objects, clearing a container, layers and bounds.
struct ColliderUtils {
    // Null fails with ArgumentNullException("colliders"); empty gives the zero
    // box; otherwise the first box grown over all the others.
    static engine::Bounds GetBounds(const std::vector<engine::Collider*>* colliders);
};

struct SceneObjectUtils {
    // A new object with the given components under parent, its local pose reset.
    template <class... Components>
    static engine::GameObject* CreateSceneObject(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->gameObject() : nullptr);
        (go->AddComponent<Components>(), ...);
        ResetTransform(*go->transform());
        return go;
    }
    static void ResetTransform(engine::Transform& transform);

    static engine::GameObject* InstantiateSceneObject(const engine::GameObject& original,
                                                      engine::Transform* parent, bool worldPositionStays);
    static engine::GameObject* InstantiateSceneObject(const engine::GameObject& original,
                                                      engine::Transform* parent, engine::Vector3 position,
                                                      engine::Quaternion rotation, bool worldPositionStays);
    // The clone's component T, else the first T among its children; null when neither.
    template <class T>
    static T* InstantiateSceneObject(const engine::GameObject& original, engine::Transform* parent,
                                     bool worldPositionStays) {
        return ComponentOf<T>(InstantiateSceneObject(original, parent, worldPositionStays));
    }
    template <class T>
    static T* InstantiateSceneObject(const engine::GameObject& original, engine::Transform* parent,
                                     engine::Vector3 position, bool worldPositionStays) {
        return ComponentOf<T>(InstantiateSceneObject(original, parent, position,
                                                     engine::Quaternion::identity(), worldPositionStays));
    }
    template <class T>
    static T* InstantiateComponent(const T& component, engine::Transform* parent, bool worldPositionStays) {
        return InstantiateSceneObject(*component.gameObject(), parent, worldPositionStays)
            ->template GetComponent<T>();
    }
    static void FireSceneObjectCreatedEvent(engine::GameObject&) {}

    static engine::Bounds GetCollidersBounds(const engine::GameObject& sceneObject);
    // The renderers' world boxes combined, in world space.
    static engine::Bounds GetRenderersBounds(const engine::GameObject& sceneObject);

    static void DestroyAllChildren(engine::Transform& transform);
    static void DestroyAllChildren(engine::Transform& transform,
                                   const std::function<bool(engine::Transform&)>& matchChild);
    // From the last child to the first, at once.
    static void DestroyAllChildrenImmediate(engine::Transform& transform);
    static void DestroyAllChildrenImmediate(engine::Transform& transform,
                                            const std::function<bool(engine::Transform&)>& matchChild);
    static void SetLayerRecursively(engine::Transform& root, int layer);

  private:
    template <class T>
    static T* ComponentOf(engine::GameObject* clone) {
        if (!clone)
            return nullptr;
        if (T* own = clone->GetComponent<T>())
            return own;
        return clone->GetComponentInChildren<T>(true);
    }
};

struct SceneObjectExtensions {
    template <class T>
    static T* GetOrAddComponent(engine::GameObject& sceneObject) {
        return sceneObject.GetOrAddComponent<T>();
    }
};

struct SceneUtils {
    // The first root of the active scene with a canvas, else the first canvas
    // under each root in turn; null when there is none.
    static engine::Canvas* GetActiveSceneRootCanvas();
    // Every component T in every loaded scene, scene by scene, root by root.
    template <class T>
    static std::vector<T*> FindAllObjectOfTypeInAllActiveScenes(bool includeInactive) {
        std::vector<T*> found;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
            engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
            if (!scene)
                continue;
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                for (T* component : root->GetComponentsInChildren<T>(includeInactive))
                    found.push_back(component);
            }
        }
        return found;
    }
};

struct TransformUtils {
    static void DestroyAllChildrenImmediate(engine::Transform& transform) {
        SceneObjectUtils::DestroyAllChildrenImmediate(transform);
    }
    static std::vector<engine::Vector3> GetChildrenPositions(const engine::Transform& parent);
    static int Count(const engine::Transform& transform,
                     const std::function<bool(engine::Transform&)>& match);
};

struct RectTransformUtils {
    // The anchored position that puts the centre of to's rectangle over the
    // centre of from's rectangle on the screen.
    static engine::Vector2 SwitchToRectTransform(const engine::RectTransform& from,
                                                 const engine::RectTransform& to);
    // The screen point of the rectangle's world position plus its centre offset.
    static engine::Vector2 AnchorPosToScreenPos(const engine::RectTransform& rectTransform,
                                                const engine::Camera* camera);
};

struct InputUtils {
    // With touch support: a touch began (or ended, not cancelled) this frame;
    // otherwise mouse button 0, 1 or 2 pressed (or released) this frame.
    static bool IsAnyPointerDown();
    static bool IsAnyPointerUp();
};

// Marks a field for the content editor; no effect at run time.
struct ReferencePickerAttribute {
    const std::type_info* baseType = nullptr;
};
