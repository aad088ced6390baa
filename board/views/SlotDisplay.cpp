/*
 * Binds a slot to its item view and to the slot consumers below it. Setting the slot passes it
 * down first and then refreshes the item view, which later follows the slot's item event. The
 * three gesture switches store their state here and forward changes to the matching gesture
 * component.
 */
#include "board/views/SlotDisplay.h"

#include "board/gestures/DropListener.h"
#include "board/gestures/OnDragMover.h"
#include "board/gestures/TapListener.h"
#include "board/model/Slot.h"
#include "board/views/BoardItemDisplay.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/AccountManager.h"

BaseItem* SlotDisplay::item() const {
    return slot() ? slot()->item.get() : nullptr;
}

void SlotDisplay::AssignServices(Halvorn::IServiceLocator& locator) {
    accountManager = locator.GetServiceOrDefault<AccountManager>();
}

void SlotDisplay::SetObjectToConsume(Slot* slot) {
    BaseSlotDisplay::SetObjectToConsume(slot);
    for (ISlotConsumer* consumer : GetComponentsInChildren<ISlotConsumer>(true))
        if (consumer != static_cast<ISlotConsumer*>(this))
            consumer->SetObjectToConsume(slot);
    OnSlotItemChanged();
}

void SlotDisplay::ListenToSlot() {
    listenedSlot_ = slot();
    if (listenedSlot_)
        subscription_ = listenedSlot_->ItemChangedEvent.Add([this](Slot&, int) { OnSlotItemChanged(); });
}

void SlotDisplay::StopListeningToSlot() {
    if (listenedSlot_ && subscription_)
        listenedSlot_->ItemChangedEvent.Remove(subscription_);
    listenedSlot_ = nullptr;
    subscription_ = 0;
}

void SlotDisplay::OnSlotItemChanged() {
    if (!itemDisplay)
        return;
    // The old item is unset first, so its view state ends before the slot's current item is shown;
    // an empty slot leaves the view unset and inactive.
    if (itemDisplay->itemUid())
        itemDisplay->Unset();
    const bool hasItem = slot() && !slot()->isEmpty();
    itemDisplay->gameObject()->SetActive(hasItem);
    if (hasItem && !itemDisplay->itemUid())
        itemDisplay->SetObjectToConsume(slot()->item);
}

namespace {

template <class T, class Apply>
void ApplyToFirst(const SlotDisplay& view, Apply&& apply) {
    // Inactive children are searched too, so a switch also reaches a gesture component under a
    // deactivated item view.
    if (T* found = view.GetComponentInChildren<T>(true))
        apply(*found);
}

}  // namespace

void SlotDisplay::SetIsDraggable(bool value) {
    // The switch starts as true, so a first call with true returns here and never reaches the
    // mover.
    if (value == isDraggable_)
        return;
    isDraggable_ = value;
    ApplyToFirst<OnDragMover>(*this, [value](OnDragMover& mover) { mover.SetIsDraggable(value); });
}

void SlotDisplay::SetIsMergeable(bool value) {
    if (value == isMergeable_)
        return;
    isMergeable_ = value;
    ApplyToFirst<DropListener>(*this, [value](DropListener& listener) { listener.SetInteractable(value); });
}

void SlotDisplay::SetInteractable(bool value) {
    if (value == interactable_)
        return;
    interactable_ = value;
    ApplyToFirst<TapListener>(*this, [value](TapListener& listener) { listener.SetInteractable(value); });
}
