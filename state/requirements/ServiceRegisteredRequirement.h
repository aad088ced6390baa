#pragma once

#include "state/requirements/IRequirementContext.h"
#include "state/requirements/Requirement.h"

// Holds while a service of type T is registered in the service locator.
template <class T>
class ServiceRegisteredRequirement : public Requirement {
  public:
    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return requirementContext.IsServiceRegistered<T>();
    }
};
