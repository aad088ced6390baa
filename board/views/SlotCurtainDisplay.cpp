/*
 * Keeps the curtain and lock pictures in step with a slot's hidden and locked state. Each display
 * subscribes to its slot's events, refreshes at once to catch the current state, and refreshes
 * again when an event or a new picture id arrives.
 */
#include "board/views/SlotCurtainDisplay.h"

#include "board/model/Slot.h"

void SlotCurtainDisplay::SetCurtainItemId(int id) {
    SetId(
        id, curtainDisplay, [this](Slot*) { Refresh(); }, curtainItemId);
}

void SlotCurtainDisplay::Refresh() {
    const Slot* slot = objectToConsume();
    SetItemDescriptionDisplay(curtainDisplay, slot && slot->isHidden, curtainItemId, curtainItem);
}

void SlotCurtainDisplay::ListenToSlot() {
    listened_ = objectToConsume();
    if (listened_)
        subscription_ = listened_->ShownEvent.Add([this](Slot&) { Refresh(); });
    Refresh();
}

void SlotCurtainDisplay::StopListeningToSlot() {
    // The remembered slot is used because the subscription belongs to it, whatever slot the
    // display holds by now.
    if (listened_)
        listened_->ShownEvent.Remove(subscription_);
    listened_ = nullptr;
}

void SlotLockDisplay::SetItemsLockId(int id) {
    SetId(
        id, lockDisplay, [this](Slot*) { Refresh(); }, itemsLockId);
}

void SlotLockDisplay::Refresh() {
    const Slot* slot = objectToConsume();
    if (!slot || slot->isHidden) {
        // Covered by the curtain; the lock is decided once the slot is shown.
        if (!slot && lockDisplay)
            SetItemDescriptionDisplay(lockDisplay, false, itemsLockId, lockItem);
        return;
    }
    SetItemDescriptionDisplay(lockDisplay, slot->isLocked(), itemsLockId, lockItem);
}

void SlotLockDisplay::ListenToSlot() {
    listened_ = objectToConsume();
    if (listened_) {
        lockedSubscription_ = listened_->LockedEvent.Add([this](Slot&) { Refresh(); });
        // Refresh leaves the lock alone while the slot is hidden, so the moment of showing must
        // trigger another one; otherwise a locked slot could appear without its lock.
        shownSubscription_ = listened_->ShownEvent.Add([this](Slot&) { Refresh(); });
    }
    Refresh();
}

void SlotLockDisplay::StopListeningToSlot() {
    if (listened_) {
        listened_->LockedEvent.Remove(lockedSubscription_);
        listened_->ShownEvent.Remove(shownSubscription_);
    }
    listened_ = nullptr;
}
