#pragma once

#include <cstddef>
#include <cstdint>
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
        const std::type_info* type = nullptr;
        bool is = false;
        // From the component to its T part (may be negative when T is an earlier base).
        std::ptrdiff_t offset = 0;
    };
    // A small table indexed by the type's address; a clash just recomputes.
    static Known table[64];
    const std::type_info* type = &typeid(*component);
    const std::uint64_t hash =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Known& slot = table[hash >> 58];
    if (slot.type != type) {
        T* cast = dynamic_cast<T*>(component);
        slot = Known{type, cast != nullptr,
                     cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0};
        return cast;
    }
    return slot.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset) : nullptr;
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
