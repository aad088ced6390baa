/*
 * Keeps three things in step: the locator registration, the isSelected_ flag and the selection
 * events. A tap leads to SelectSlot, which deselects the current holder before it takes over.
 * Binding a slot subscribes to its events, so removing or changing its item updates the selection
 * without a tap.
 */
#include "board/gestures/SelectableSlotBehaviour.h"

#include "board/gestures/MainLocator.h"
#include "board/model/Slot.h"
#include "engine/ui/Selectable.h"
#include "foundation/locator/ServiceLocator.h"

void SelectableSlotBehaviour::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = dynamic_cast<Halvorn::ServiceLocator*>(&locator);
}

void SelectableSlotBehaviour::SetObjectToConsume(Slot* slot) {
    // Must come before listened_ and the ids are overwritten, or the old slot's handlers could no
    // longer be removed.
    Unsubscribe();
    SlotConsumer::SetObjectToConsume(slot);
    if (!serviceLocator)
        serviceLocator = MainControllerLocator();
    if (!slot)
        return;
    // The subscription reports later showings only, so the present state is applied here.
    OnShown();
    listened_ = slot;
    shownSubscription_ = slot->ShownEvent.Add([this](Slot&) { OnShown(); });
    removedSubscription_ = slot->ItemRemovedEvent.Add([this](Slot&, int) { OnItemRemoved(); });
    changedSubscription_ = slot->ItemChangedEvent.Add([this](Slot&, int) { OnItemChanged(); });
}

SelectableSlotBehaviour* SelectableSlotBehaviour::Current() const {
    return serviceLocator ? serviceLocator->GetServiceOrDefault<SelectableSlotBehaviour>() : nullptr;
}

void SelectableSlotBehaviour::Selected(engine::PointerEventData&) {
    if (Current() != this)
        SelectSlot();
}

void SelectableSlotBehaviour::SelectSlot() {
    // Done before the checks below, so that tapping an empty or hidden slot still clears the
    // selection.
    if (SelectableSlotBehaviour* current = Current())
        current->Deselected();
    if (!slot() || slot()->isEmpty() || slot()->isHidden)
        return;
    isSelected_ = true;
    // Registered before the events are raised, so their handlers already find this slot as the
    // selected one.
    if (serviceLocator)
        serviceLocator->Register(this);
    OnSelected();
    slotSelected(slotDisplay);
}

void SelectableSlotBehaviour::Deselected() {
    isSelected_ = false;
    // Handlers run while this is still registered, but with isSelected_ already false.
    slotDeselected();
    OnDeselected();
    if (serviceLocator)
        serviceLocator->Unregister(this);
}

void SelectableSlotBehaviour::OnShown() {
    if (selectable && slot())
        selectable->SetInteractable(!slot()->isHidden);
}

void SelectableSlotBehaviour::OnItemRemoved() {
    // Only the removal of the selected slot's own item ends the selection.
    if (Current() == this)
        Deselected();
}

void SelectableSlotBehaviour::OnItemChanged() {
    // Announces the selection again for the new item, for example after a merge onto this slot.
    if (isSelected_ && Current() == this && slot() && !slot()->isEmpty()) {
        OnSelected();
        slotSelected(slotDisplay);
    }
}

void SelectableSlotBehaviour::Unsubscribe() {
    if (!listened_)
        return;
    listened_->ShownEvent.Remove(shownSubscription_);
    listened_->ItemRemovedEvent.Remove(removedSubscription_);
    listened_->ItemChangedEvent.Remove(changedSubscription_);
    listened_ = nullptr;
}

void SelectableSlotBehaviour::OnDestroy() {
    // Gives up the registration without raising the deselection events.
    if (serviceLocator && Current() == this)
        serviceLocator->Unregister(this);
    Unsubscribe();
}
