#pragma once

#include "engine/scene/GameObject.h"

namespace engine {

template <class T, class F>
bool EventSystem::Execute(GameObject* target, F&& call) {
    if (!target || !target->activeInHierarchy())
        return false;
    // Collected first: a handler may add or remove components.
    std::vector<Ref<Component>> handlers;
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (dynamic_cast<T*>(c) && c->isActiveAndEnabled())
            handlers.emplace_back(c);
    }
    bool ran = false;
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        call(*dynamic_cast<T*>(c));
        ran = true;
    }
    return ran;
}

template <class T>
GameObject* EventSystem::GetEventHandler(GameObject* target) {
    for (GameObject* go = target; go; go = go->parent()) {
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (dynamic_cast<T*>(c) && c->isActiveAndEnabled())
                return go;
        }
    }
    return nullptr;
}

}  // namespace engine
