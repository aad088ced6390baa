/*
 * Resolves a drop of the item whose drag mover is registered in the locator. IsValidDrop looks the
 * mover up and stores it for the handlers, so it has to run before them. A valid drop goes to an
 * interaction controller that answers through OnSucceed or OnInvalidDrop, and both end by
 * forgetting the mover.
 */
#include "board/gestures/SlotDropListener.h"

#include <memory>

#include "board/commands/GestureCommands.h"
#include "board/gestures/DropInteractionController.h"
#include "board/gestures/OnDragMover.h"
#include "engine/log/Log.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/commands/IValidationService.h"

void SlotDropListener::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = dynamic_cast<Halvorn::ServiceLocator*>(&locator);
    validationService = locator.GetServiceOrDefault<IValidationService>();
}

bool SlotDropListener::IsValidDrop() {
    currentDragMover = serviceLocator ? serviceLocator->GetServiceOrDefault<OnDragMover>() : nullptr;
    hasDragMover = currentDragMover != nullptr;
    return DropListener::IsValidDrop() && hasDragMover;
}

void SlotDropListener::OnValidDrop() {
    if (currentDragMover->slotDisplay == slotDisplay) {
        ForgetDragMover();
        return;
    }
    auto interaction =
        std::make_shared<DropInteractionController>(slotDisplay, currentDragMover->slotDisplay);
    // Both outcomes are attached before Interact, which may raise one of them before it returns.
    interaction->Succeed.Add(this, &SlotDropListener::OnSucceed);
    interaction->Failed.Add([this](SlotDisplay*, SlotDisplay*) { OnInvalidDrop(); });
    interaction->AssignServices(*serviceLocator);
    interaction->Interact();
}

void SlotDropListener::OnSucceed(SlotDisplay*, SlotDisplay*) {
    engine::Log::Info("Interacted");
    OnDroped();
    ForgetDragMover();
}

// Reached from a drop judged invalid and from a failed interaction; without a stored mover it
// moves nothing.
void SlotDropListener::OnInvalidDrop() {
    if (hasDragMover && currentDragMover && validationService)
        validationService->GetCommand<MoveItemsCommand>().Run(slotDisplay, currentDragMover->slotDisplay,
                                                              nullptr, nullptr);
    ForgetDragMover();
}

void SlotDropListener::ForgetDragMover() {
    currentDragMover = nullptr;
    hasDragMover = false;
}
