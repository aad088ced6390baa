/*
 * Chains three commands over the same pair of slots: each gets a refusal callback that starts the
 * next one, and a success callback that ends the chain.
 */
#include "board/gestures/DropInteractionController.h"

#include "board/commands/GestureCommands.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/commands/IValidationService.h"

void DropInteractionController::AssignServices(Halvorn::IServiceLocator& locator) {
    validationService = locator.GetService<IValidationService>();
}

// AssignServices has to run before this, as it supplies validationService.
void DropInteractionController::Interact() {
    validationService->GetCommand<MergeItemsCommand>().Run(
        slotDisplay1, slotDisplay2, [this] { Succeeded(); }, [this] { MergeRefused(); });
}

void DropInteractionController::MergeRefused() {
    validationService->GetCommand<MixItemsCommand>().Run(
        slotDisplay1, slotDisplay2, [this] { Succeeded(); }, [this] { MixRefused(); });
}

// Last link of the chain: a refused move is what raises Failed.
void DropInteractionController::MixRefused() {
    validationService->GetCommand<MoveItemsCommand>().Run(
        slotDisplay1, slotDisplay2, [this] { Succeeded(); }, [this] { Failed(slotDisplay1, slotDisplay2); });
}
