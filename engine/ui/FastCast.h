#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

namespace fast_cast_detail {

// Per dynamic type, a value computed once with real dynamic_casts. Open addressing on the type's
// address: a screen holds a few hundred component types at most, and a type once seen is never
// evicted, so a frame that walks many kinds of components does not fall back to dynamic_cast
// (which compares type names) on every clash. When the probe runs long the value is computed
// and not kept. One table per Tag; main thread only, like the scene it serves.
template <class Tag, class Value, class Compute>
Value Lookup(Component* component, Compute&& compute) {
    struct Known {
        const std::type_info* type = nullptr;
        Value value{};
    };
    constexpr int kBits = 10;
    constexpr std::size_t kMask = (std::size_t{1} << kBits) - 1;
    constexpr int kProbes = 16;
    static Known table[kMask + 1];
    const std::type_info* type = &typeid(*component);
    const std::uint64_t hash =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    std::size_t index = static_cast<std::size_t>(hash >> (64 - kBits));
    for (int probe = 0; probe < kProbes; ++probe, index = (index + 1) & kMask) {
        Known& slot = table[index];
        if (slot.type == type)
            return slot.value;
        if (!slot.type) {
            slot = Known{type, compute(component)};
            return slot.value;
        }
    }
    return compute(component);
}

// From a component to its T part (may be negative when T is an earlier base), or kNone.
constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

template <class T>
std::ptrdiff_t OffsetOf(Component* component) {
    T* cast = dynamic_cast<T*>(component);
    return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : kNone;
}

template <class T>
T* Apply(Component* component, std::ptrdiff_t offset) {
    return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

template <class... Ts>
struct Offsets {
    std::ptrdiff_t of[sizeof...(Ts)];
};

}  // namespace fast_cast_detail

// dynamic_cast for the UI's hot paths (layout, raycasts, drawing walk every
// component of every object each frame). The answer depends only on the
// component's dynamic type, so it is computed once per type with a real
// dynamic_cast and remembered as a pointer offset. Our components use no
// virtual inheritance, so the offset is the same for every object of a type.
template <class T>
T* FastCast(Component* component) {
    if (!component)
        return nullptr;
    using namespace fast_cast_detail;
    return fast_cast_detail::Apply<T>(component, Lookup<T, std::ptrdiff_t>(component, &OffsetOf<T>));
}

// Several casts of one component with a single look-up: a tuple of T* (null where it is not one).
template <class... Ts>
std::tuple<Ts*...> FastCasts(Component* component) {
    using namespace fast_cast_detail;
    if (!component)
        return {};
    const auto offsets = Lookup<Offsets<Ts...>, Offsets<Ts...>>(
        component, [](Component* c) { return Offsets<Ts...>{{OffsetOf<Ts>(c)...}}; });
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::tuple<Ts*...>{fast_cast_detail::Apply<Ts>(component, offsets.of[I])...};
    }
    (std::index_sequence_for<Ts...>{});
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
