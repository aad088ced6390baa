#pragma once

#include "state/requirements/IRequirementContext.h"
#include "state/requirements/Requirement.h"

// Holds while the view of type T is active (isActive true) or while it is not
// (isActive false, the default).
template <class T>
class ViewIsActiveRequirement : public Requirement {
  public:
    bool isActive = false;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return requirementContext.IsViewActive<T>() == isActive;
    }
};
