#pragma once

#include <typeindex>

#include "engine/core/Object.h"

// A run-time stand-in for a generic type argument: which class is asked for,
// and an is-a test for objects. Virtual operations cannot be templates, so
// IsViewActive<T>() and IsServiceRegistered<T>() pass one of these instead.
struct TypeQuery {
    std::type_index type;
    bool (*isA)(const engine::Object& object);

    template <class T>
    static TypeQuery Of() {
        return TypeQuery{typeid(T), [](const engine::Object& object) {
                             return dynamic_cast<const T*>(&object) != nullptr;
                         }};
    }

    bool Matches(const engine::Object* object) const { return object && isA(*object); }
};
