/*
 * Looks up the description database on each call, builds a user around it, and fills that user
 * from the save record before handing it out.
 */
#include "state/services/LocalUserFactory.h"

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNode.h"

std::shared_ptr<LocalUser> LocalUserFactory::CreateUser(const LocalUserNode& localUserNode,
                                                        IValidationService* validationService) {
    auto* database = serviceLocator->GetService<Halvorn::Descriptions::IDescriptionDatabase>();
    auto user = std::make_shared<LocalUser>(database, validationService, requirementContext);
    // An exception here leaves before the return, so a partly filled user does not reach the
    // caller.
    user->FromNode(localUserNode);
    return user;
}
