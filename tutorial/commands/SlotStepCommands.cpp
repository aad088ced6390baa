/*
 * Each command fetches the board view when it runs and sets one switch on its slot views: on all
 * of them, on those a filter matches, or at given positions. A later run overwrites an earlier
 * one, so a script turns all slots off first and then the allowed ones on.
 */
#include "tutorial/commands/SlotStepCommands.h"

#include "board/model/Slot.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "board/views/SlotHighlight.h"

void SetAllSlotsDraggableStepCommand::Run() {
    for (SlotDisplay* view : boardDisplay().GetSlotDisplays()) view->SetIsDraggable(isDraggable);
}

void SetAllSlotsHighlightedStepCommand::Run() {
    for (SlotDisplay* view : boardDisplay().GetSlotDisplays()) {
        const Slot* slot = view->slot();
        // A view without a slot does not count as hidden, so its highlight still changes.
        if (!affectHiddenSlots && slot && slot->isHidden)
            continue;
        if (auto* highlight = view->GetComponentInChildren<SlotHighlight>(false))
            highlight->SetIsHighlighted(isHighlighted);
    }
}

void SetAllSlotsInteractableStepCommand::Run() {
    for (SlotDisplay* view : boardDisplay().GetSlotDisplays()) view->SetInteractable(interactable);
}

void SetAllSlotsMergeableStepCommand::Run() {
    for (SlotDisplay* view : boardDisplay().GetSlotDisplays()) view->SetIsMergeable(isMergeable);
}

void SetSlotDraggableStepCommand::Run() {
    if (SlotDisplay* view = SlotDisplayAt(slotPosition))
        view->SetIsDraggable(isDraggable);
}

void SetSlotHighlightedStepCommand::Run() {
    for (const GridPosition& position : slots) {
        SlotDisplay* view = SlotDisplayAt(position);
        // Only this position is passed over; the ones after it still change.
        if (!view)
            continue;
        if (auto* highlight = view->GetComponentInChildren<SlotHighlight>(true))
            highlight->SetIsHighlighted(isHighlighted);
    }
}

void SetSlotInteractableStepCommand::Run() {
    for (SlotDisplay* view : boardDisplay().GetSlotDisplays()) {
        // Views that do not match keep their state; they are not set to the opposite value.
        if (view->slot() && slotFilter.Match(*view->slot()))
            view->SetInteractable(interactable);
    }
}

void SetSlotMergeableStepCommand::Run() {
    if (SlotDisplay* view = SlotDisplayAt(slotPosition))
        view->SetIsMergeable(isMergeable);
}
