// Destruction of scene objects and components, deferred and immediate, and
// keeping objects across scene loads.

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

void Destroy(GameObject* object) {
    // destroyRequested_ keeps a second request in the same frame from queueing the object twice.
    if (!object || !object->IsAlive() || object->destroyRequested_ || object->destroying_)
        return;
    object->destroyRequested_ = true;
    SceneLoop::QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroyRequested_ || component->destroying_)
        return;
    // GameObject relies on having a transform at the front of its component list, so a transform
    // goes only with its object.
    if (component->gameObject() && component == component->gameObject()->transform()) {
        Log::Error("A Transform cannot be destroyed; destroy the object instead.", component->name());
        return;
    }
    component->destroyRequested_ = true;
    SceneLoop::QueueDestroy(component);
}

void Destroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        Destroy(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        Destroy(c);
}

// Works in passes over the whole subtree: mark, make dormant, run OnDestroy, then detach and mark
// dead. Each pass finishes before the next starts, so an OnDestroy hook finds every object of the
// tree already dormant.
void DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroying_)
        return;
    std::vector<GameObject*> subtree;
    // Inactive objects are included: their components may have been awake earlier and are then
    // owed OnDestroy.
    object->VisitHierarchy(true, [&subtree](const GameObject& go) {
        subtree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    // From here the tree cannot be moved, re-activated or partly destroyed by hooks.
    for (GameObject* go : subtree) go->destroying_ = true;
    for (GameObject* go : subtree) {
        // Cleared before the hooks, so an OnDisable that re-enables a component or starts a
        // routine has no effect on the dying object.
        go->live_ = false;
        // Indexed with the size read each round, because a hook may add a component and reallocate
        // the vector.
        for (std::size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->BecomeDormant();
    }
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroying_ = true;
            if (c->awoken_)
                detail::InvokeHook(c, [c] { c->OnDestroy(); });
        }
    }
    for (GameObject* go : subtree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->StopAllRoutines();
    // Taking the root out of its owner's list takes the children along. Marking dead comes after
    // the hooks, so Ref handles into the tree still resolve while OnDisable and OnDestroy run.
    auto owned = object->DetachFromOwner();
    object->MarkSubtreeDead();
    // A detached root stays with its owner, dead; everything else goes now
    // (or when an open destroy hold ends).
    SceneLoop::Release(std::move(owned));
}

void DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive() || component->destroying_)
        return;
    GameObject* go = component->gameObject_;
    if (!go)
        return;
    if (component == go->transform_) {
        Log::Error("A Transform cannot be destroyed; destroy the object instead.", go->name_);
        return;
    }
    // The object's own destruction is under way and will reach this component itself.
    if (go->destroying_)
        return;
    // Set first, so SetEnabled and BecomeLive do nothing and StartRoutine refuses while the hooks
    // below run.
    component->destroying_ = true;
    if (component->onEnabled_) {
        component->onEnabled_ = false;
        component->Unschedule();
        detail::InvokeHook(component, [component] { component->OnDisable(); });
    }
    if (component->awoken_)
        detail::InvokeHook(component, [component] { component->OnDestroy(); });
    // OnDisable alone does not end routines, so they are stopped here.
    component->StopAllRoutines();
    auto& list = go->components_;
    // Looked up only after the hooks, which may have added or removed components and shifted the
    // positions.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() != component)
            continue;
        auto owned = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        owned->Kill();
        SceneLoop::Release(std::move(owned));
        return;
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive())
        return;
    GameObject* root = object->root();
    if (!root->scene_) {
        Log::Warning("DontDestroyOnLoad needs an object in a scene.", root->name_);
        return;
    }
    Scene* keep = SceneManager::dontDestroyOnLoadScene();
    if (root->scene_ == keep)
        return;
    // The root changes owner with its children still attached. RefreshLive then runs hooks only
    // where the live state differs, so a live tree moving into a loaded scene sees no OnDisable or
    // OnEnable.
    auto self = root->DetachFromOwner();
    root->AttachTo(nullptr, keep, std::move(self));
    root->RefreshLive();
}

}  // namespace engine
