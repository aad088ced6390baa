#pragma once

#include <memory>
#include <vector>

#include "state/requirements/Requirement.h"
#include "state/requirements/RequirementGroupType.h"

// Evaluates a list of requirements with And or Or, asking the members in list
// order and stopping at the first one that decides the answer.
class RequirementsHelper {
  public:
    template <class T>
    static bool IsSatisfied(IRequirementContext& context, RequirementGroupType type,
                            const std::vector<std::shared_ptr<T>>& requirements) {
        if (type == RequirementGroupType::Or) {
            if (requirements.empty())
                return true;
            for (const auto& requirement : requirements) {
                if (requirement && requirement->IsSatisfied(context))
                    return true;
            }
            return false;
        }
        // And, and any value outside the enumeration.
        for (const auto& requirement : requirements) {
            if (!requirement || !requirement->IsSatisfied(context))
                return false;
        }
        return true;
    }
};
