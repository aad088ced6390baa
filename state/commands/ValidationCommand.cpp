/*
 * Drives a change of the player's state in a fixed order: live model, save record, save request,
 * success callback. AssignServices must have filled the service pointers before a run, because
 * Validate uses validationService unchecked. The accessors look up the user, save root and uid
 * pool anew on each call, so a command kept for many runs follows a user that is replaced in
 * between.
 */
#include "state/commands/ValidationCommand.h"

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/AccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/services/OfflineUserService.h"

LocalUser* ValidationCommand::localUser() const {
    return accountManager ? accountManager->localUser.get() : nullptr;
}

// The cast gives null for a null service as well as for one of another class, and the two
// accessors below pass that null on.
OfflineUserService* ValidationCommand::offlineUserService() const {
    return dynamic_cast<OfflineUserService*>(userService);
}

LocalUserNode* ValidationCommand::localUserNode() const {
    OfflineUserService* service = offlineUserService();
    return service ? service->localUserNode() : nullptr;
}

IdPoolInt32* ValidationCommand::uidPool() const {
    OfflineUserService* service = offlineUserService();
    return service ? &service->uidPool() : nullptr;
}

void ValidationCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    descriptionDatabase = serviceLocator.GetService<Halvorn::Descriptions::IDescriptionDatabase>();
    validationService = serviceLocator.GetService<IValidationService>();
    accountManager = serviceLocator.GetService<AccountManager>();
    userService = serviceLocator.GetService<IUserService>();
    eventBus = serviceLocator.GetService<EventBus>();
}

void ValidationCommand::Run(Action successCallback, Action failCallback, bool forceFlush) {
    if (TryChangeModel()) {
        Validate(forceFlush);
        if (successCallback)
            successCallback();
    } else if (failCallback) {
        failCallback();
    }
}

void ValidationCommand::Validate(bool forceFlush) {
    // The record has to change before the save is requested: an idle service starts writing at
    // once, and the opposite order would store the record without this change.
    OfflineValidation();
    if (forceFlush)
        validationService->ForceFlush();
    else
        validationService->Flush();
}
