/*
 * Subscribes to the two static selection events on enabling and removes both handlers by their
 * stored ids on disabling. The events outlive the component, so its handlers must not stay behind.
 */
#include "board/gestures/SelectionListener.h"

#include "board/gestures/SelectableSlotBehaviour.h"

void SelectionListener::OnEnable() {
    selectedSubscription_ =
        SelectableSlotBehaviour::slotSelected.Add([this](SlotDisplay* view) { ReactToSelection(view); });
    deselectedSubscription_ = SelectableSlotBehaviour::slotDeselected.Add([this] { ReactToDeselection(); });
}

void SelectionListener::OnDisable() {
    SelectableSlotBehaviour::slotSelected.Remove(selectedSubscription_);
    SelectableSlotBehaviour::slotDeselected.Remove(deselectedSubscription_);
    selectedSubscription_ = 0;
    deselectedSubscription_ = 0;
}
