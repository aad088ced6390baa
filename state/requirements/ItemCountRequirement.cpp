/*
 * Reads the owned count from the context on every call, so the answer follows the player's current
 * items.
 */
#include "state/requirements/ItemCountRequirement.h"

#include "foundation/util/ComparisonUtils.h"
#include "state/requirements/IRequirementContext.h"

bool ItemCountRequirement::IsSatisfied(IRequirementContext& requirementContext) const {
    return ComparisonUtils::Compare(requirementContext.GetItemCount(itemDescription), count, comparison);
}
