#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "foundation/locator/IServiceLocator.h"

namespace Halvorn {

// The one registry of the app's services, in registration order. It does not
// own what it holds: the launcher and the main controller keep their services
// alive until the app restarts. A registered object that is destroyed while
// still registered is dropped from the list rather than answered.
class ServiceLocator : public engine::Object, public IServiceLocator {
  public:
    ServiceLocator() = default;

    // Appends the service. Throws ArgumentNullException ("service") for null and
    // InvalidOperationException when this very object is already registered.
    void Register(engine::Object* service);

    // Removes the first occurrence of the object; false when it was not registered.
    bool Unregister(engine::Object* service);

    using IServiceLocator::GetService;
    using IServiceLocator::GetServiceOrDefault;
    engine::Object* GetService(const ServiceQuery& query) const override;
    engine::Object* GetServiceOrDefault(const ServiceQuery& query) const override;
    void ProvideServices(engine::GameObject& sceneObject) override;

    // The registered objects that are still alive, in registration order.
    std::vector<engine::Object*> Services() const;

  private:
    struct Entry {
        engine::Object* object;
        engine::Ref<engine::Object> alive;
    };
    void DropDestroyed() const;

    mutable std::vector<Entry> services;
};

}  // namespace Halvorn
