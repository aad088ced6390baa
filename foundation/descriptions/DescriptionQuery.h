#pragma once

#include <typeinfo>

#include "engine/core/Object.h"

namespace Halvorn::Descriptions {

// The class a query asks for, because virtual operations cannot be templates:
// its identity for messages and an is-a test on objects.
struct DescriptionQuery {
    const std::type_info* type = nullptr;
    bool (*isInstance)(const engine::Object*) = nullptr;

    bool Accepts(const engine::Object* object) const { return object && isInstance(object); }

    template <class T>
    static DescriptionQuery Of() {
        return DescriptionQuery{&typeid(T),
                                [](const engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};
    }
};

}  // namespace Halvorn::Descriptions
