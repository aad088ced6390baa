/*
 * One command looks the inventory display up on each run, so it may be set up before that display
 * is registered; the other keeps the validation service from AssignServices and does nothing when
 * it is null.
 */
#include "tutorial/commands/InventoryStepCommands.h"

#include "board/inventory/commands/InventoryCommands.h"
#include "board/inventory/views/InventoryDisplay.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "state/commands/IValidationService.h"

void SetInventoryDroppableStepCommand::Run() {
    // A run before AssignServices fails here with a clear message instead of dereferencing null.
    if (!serviceLocator)
        throw Halvorn::InvalidOperationException("The step command was given no services.");
    serviceLocator->GetService<InventoryDisplay>()->SetInteractable(interactable);
}

void UnlockInventoryStepCommand::AssignServices(Halvorn::IServiceLocator& locator) {
    validationService = locator.GetService<IValidationService>();
}

void UnlockInventoryStepCommand::Run() {
    if (validationService)
        validationService->GetCommand<UnlockInventoryCommand>().Run(nullptr, nullptr, false);
}
