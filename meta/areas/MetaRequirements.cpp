/*
 * Lets an empty requirement pass before any context is fetched, and otherwise asks the requirement
 * itself in the user's default context.
 */
#include "meta/areas/MetaRequirements.h"

#include "state/requirements/Requirement.h"
#include "state/user/LocalUser.h"

bool MetaRequirementMet(const std::shared_ptr<Requirement>& requirement, LocalUser& user) {
    if (!requirement)
        return true;
    IRequirementContext* context = user.GetDefaultRequirementContext();
    return context && requirement->IsSatisfied(*context);
}
