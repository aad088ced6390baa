/*
 * Creates the tutorial manager for one start of the app, ties its tear-down to that start, and
 * adds the tutorial commands to the validation service or takes them out again. Both validation
 * methods name the same two command types, so a change to one list belongs in the other too.
 */
#include "tutorial/manager/TutorialStartUp.h"

#include <memory>

#include "foundation/locator/ServiceLocator.h"
#include "shell/actions/GameActionQueue.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/commands/IValidationService.h"
#include "tutorial/manager/AddTutorialItemCommand.h"
#include "tutorial/manager/CompleteTutorialCommand.h"
#include "tutorial/manager/TutorialManager.h"

void TutorialStartUp::InstallTutorial(MainController& controller, StartUpServices& services) {
    TutorialManager* manager = services.Own(
        std::make_shared<TutorialManager>(controller.validationService(), controller.gameActionQueue(),
                                          &controller, &services.serviceLocator()));
    // The callback captures a plain pointer, so the manager handed to Own must still be alive when
    // the tear-down callbacks run.
    services.OnTearDown([manager] { manager->Destroy(); });
}

void TutorialStartUp::RegisterValidations(IValidationService& validationService) {
    validationService.RegisterCommand<CompleteTutorialCommand>();
    // The step command that hands out items writes them to the save through this one.
    validationService.RegisterCommand<AddTutorialItemCommand>();
}

void TutorialStartUp::UnregisterValidations(IValidationService& validationService) {
    validationService.UnregisterCommand<CompleteTutorialCommand>();
    validationService.UnregisterCommand<AddTutorialItemCommand>();
}
