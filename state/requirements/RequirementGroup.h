#pragma once

#include <memory>
#include <vector>

#include "state/requirements/Requirement.h"
#include "state/requirements/RequirementGroupType.h"

// Requirements combined with And or Or. An empty group is satisfied either way.
class RequirementGroup : public Requirement {
  public:
    RequirementGroupType type = RequirementGroupType::And;
    std::vector<std::shared_ptr<Requirement>> _requirements;

    bool IsSatisfied(IRequirementContext& requirementContext) const override;
    const std::vector<std::shared_ptr<Requirement>>& requirements() const { return _requirements; }

    // The first member that is a T, searching nested groups in list order when
    // no direct member is one; null when none is found.
    template <class T>
    const T* FindRequirement() const {
        for (const auto& requirement : _requirements) {
            if (auto* found = dynamic_cast<const T*>(requirement.get()))
                return found;
        }
        for (const auto& requirement : _requirements) {
            if (auto* group = dynamic_cast<const RequirementGroup*>(requirement.get())) {
                if (const T* found = group->template FindRequirement<T>())
                    return found;
            }
        }
        return nullptr;
    }
};
