/*
 * Builds the two item controllers for the app's start-up, and adds and removes validation
 * commands. InstallItemControllers passes each controller to StartUpServices and gives it the
 * locator at once. UnregisterValidations removes more than RegisterValidations adds, because the
 * timed-events controller registers three commands itself.
 */
#include "meta/startup/MetaStartUp.h"

#include <memory>

#include "board/recharges/RechargeableComponentController.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/events/TimedEventCommands.h"
#include "meta/events/TimedEventsController.h"
#include "meta/level/PlayerLevelUpValidationCommand.h"
#include "shell/main/StartUpServices.h"
#include "state/commands/IValidationService.h"

void MetaStartUp::InstallItemControllers(MainController&, StartUpServices& services) {
    // The shared pointer is a temporary, so Own has to keep the object alive: the raw pointer is
    // used below and again in the tear-down callback.
    RechargeableComponentController* recharges =
        services.Own(std::make_shared<RechargeableComponentController>());
    recharges->AssignServices(services.serviceLocator());
    // It leaves the user's item events before the user goes.
    services.OnTearDown([recharges] { recharges->TearDown(); });
    auto timedEvents = std::make_shared<TimedEventsController>();
    TimedEventsController* controller = services.Own(timedEvents);
    controller->AssignServices(services.serviceLocator());
}

void MetaStartUp::RegisterValidations(IValidationService& validationService) {
    validationService.RegisterCommand<PlayerLevelUpValidationCommand>();
}

void MetaStartUp::UnregisterValidations(IValidationService& validationService) {
    validationService.UnregisterCommand<PlayerLevelUpValidationCommand>();
    // The timed-events controller registered these at user-ready.
    validationService.UnregisterCommand<StartTimedEventValidationCommand>();
    validationService.UnregisterCommand<CompleteTimedEventValidationCommand>();
    validationService.UnregisterCommand<ProgressTimedEventValidationCommand>();
}
