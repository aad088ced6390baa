/*
 * Hands the group's type and members to the helper, which recurses through nested groups.
 */
#include "state/requirements/RequirementGroup.h"

#include "state/requirements/RequirementsHelper.h"

bool RequirementGroup::IsSatisfied(IRequirementContext& requirementContext) const {
    return RequirementsHelper::IsSatisfied(requirementContext, type, _requirements);
}
