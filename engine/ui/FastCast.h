#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// dynamic_cast for the UI's hot paths (layout, raycasts, drawing walk every
// component of every object each frame). The answer depends only on the
// component's dynamic type, so it is computed once per type with a real
// dynamic_cast and remembered as a pointer offset. Our components use no
// virtual inheritance, so the offset is the same for every object of a type.
// Main thread only, like the scene it serves.
template <class T>
T* FastCast(Component* component) {
    if (!component)
        return nullptr;
    struct Known {
        const std::type_info* type;
        bool is;
        // From the component to its T part (may be negative when T is an earlier base).
        std::ptrdiff_t offset;
    };
    static std::vector<Known> known;
    const std::type_info* type = &typeid(*component);
    for (const Known& k : known) {
        if (k.type == type)
            return k.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + k.offset) : nullptr;
    }
    T* cast = dynamic_cast<T*>(component);
    known.push_back(Known{type, cast != nullptr,
                          cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0});
    return cast;
}

template <class T>
const T* FastCast(const Component* component) {
    return FastCast<T>(const_cast<Component*>(component));
}

// Calls f(T*, Component*) for each component of type T on an object, in order.
template <class T, class F>
void ForEachComponent(const GameObject* go, F&& f) {
    if (!go)
        return;
    const int n = go->componentCount();
    for (int i = 0; i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (T* t = FastCast<T>(c))
            f(t, c);
    }
}

// Every component of type T on an object, in order.
template <class T>
std::vector<T*> FastComponents(const GameObject* go) {
    std::vector<T*> out;
    ForEachComponent<T>(go, [&out](T* t, Component*) { out.push_back(t); });
    return out;
}

// The first component of type T on an object, or null.
template <class T>
T* FastGetComponent(const GameObject* go) {
    if (!go)
        return nullptr;
    const int n = go->componentCount();
    for (int i = 0; i < n; ++i)
        if (T* t = FastCast<T>(go->GetComponentAt(i)))
            return t;
    return nullptr;
}

}  // namespace engine
