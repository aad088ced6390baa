#pragma once

#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Halvorn {

// Which type a lookup asks for: its identity (for messages) and an is-a test,
// because virtual operations cannot be templates.
struct ServiceQuery {
    const std::type_info* type;
    bool (*matches)(engine::Object& candidate);

    template <class T>
    static ServiceQuery Of() {
        return ServiceQuery{
            &typeid(T), [](engine::Object& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; }};
    }
};

// Finds the app's services by type and injects them into scene objects.
// Services are looked up by class or by interface; the same registered object
// answers both.
class IServiceLocator {
  public:
    virtual ~IServiceLocator() = default;

    // The first service whose class is T or derives from it; throws
    // ServiceNotFoundException when there is none. Never null.
    template <class T>
    T* GetService() const {
        return dynamic_cast<T*>(GetService(ServiceQuery::Of<T>()));
    }

    // The same lookup, null when nothing matches.
    template <class T>
    T* GetServiceOrDefault() const {
        engine::Object* found = GetServiceOrDefault(ServiceQuery::Of<T>());
        return found ? dynamic_cast<T*>(found) : nullptr;
    }

    virtual engine::Object* GetService(const ServiceQuery& query) const = 0;
    virtual engine::Object* GetServiceOrDefault(const ServiceQuery& query) const = 0;

    // Calls AssignServices on every consumer component of the object and of
    // everything below it, inactive ones included, in hierarchy order.
    virtual void ProvideServices(engine::GameObject& sceneObject) = 0;
};

}  // namespace Halvorn
