/*
 * Turns a drop on the inventory button into a run of the store command. IsValidDrop looks up the
 * object being dragged and OnValidDrop reads its slot, so the check has to come first. Both
 * outcomes clear the pointer.
 */
#include "board/inventory/views/InventoryDropListener.h"

#include "board/gestures/OnDragMover.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "engine/log/Log.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/commands/IValidationService.h"

void InventoryDropListener::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = &locator;
    validationService = locator.GetServiceOrDefault<IValidationService>();
}

bool InventoryDropListener::IsValidDrop() {
    currentDragMover = serviceLocator ? serviceLocator->GetServiceOrDefault<OnDragMover>() : nullptr;
    return DropListener::IsValidDrop() && currentDragMover;
}

void InventoryDropListener::OnValidDrop() {
    if (!validationService) {
        OnInvalidDrop();
        return;
    }
    // The command also takes the item off its slot, so the store and the emptied slot are
    // saved together.
    validationService->GetCommand<AddToInventoryCommand>().Run(
        currentDragMover->slotDisplay,
        [this] {
            engine::Log::Info("Interacted", "InventoryDropListener");
            // Raised before the pointer is cleared, so handlers can still read currentDragMover.
            OnDroped.Invoke();
            currentDragMover = nullptr;
        },
        [this] { OnInvalidDrop(); });
}

void InventoryDropListener::OnInvalidDrop() {
    // One message covers the different refusals: a full inventory, a locked one, or no dragged
    // item.
    engine::Log::Info("Inventory full", "InventoryDropListener");
    currentDragMover = nullptr;
}
