/*
 * Turns slot events into state reports: binding reports the current state, then subscribes, and
 * each later event is compared with the last state. Subclasses supply the state, the slot event
 * and its removal. A separate behaviour sets its object's visibility at binding and subscribes to
 * nothing.
 */
#include "board/views/SlotListeners.h"

#include "board/model/Slot.h"
#include "engine/scene/GameObject.h"

void SlotStateListener::SetObjectToConsume(Slot* slot) {
    Unsubscribe();
    SlotConsumer::SetObjectToConsume(slot);
    if (!slot)
        return;
    last_ = State(*slot);
    // last_ keeps the raw state; inverse is applied only to the value reported.
    Changed()(last_ != inverse);
    listened_ = slot;
    subscription_ = Listen(*slot);
}

void SlotStateListener::OnSlotEvent() {
    if (!listened_)
        return;
    const bool now = State(*listened_);
    // An event need not change the state: swapping one item for another leaves "empty" false and
    // reports nothing.
    if (now == last_)
        return;
    last_ = now;
    Changed()(now != inverse);
}

void SlotStateListener::Unsubscribe() {
    if (listened_)
        Unlisten(*listened_, subscription_);
    listened_ = nullptr;
}

bool LockSlotListener::State(const Slot& slot) const {
    return slot.isLocked();
}
std::uint64_t LockSlotListener::Listen(Slot& slot) {
    return slot.LockedEvent.Add([this](Slot&) { OnSlotEvent(); });
}
void LockSlotListener::Unlisten(Slot& slot, std::uint64_t id) {
    slot.LockedEvent.Remove(id);
}

bool EmptySlotListener::State(const Slot& slot) const {
    return slot.isEmpty();
}
std::uint64_t EmptySlotListener::Listen(Slot& slot) {
    return slot.ItemChangedEvent.Add([this](Slot&, int) { OnSlotEvent(); });
}
void EmptySlotListener::Unlisten(Slot& slot, std::uint64_t id) {
    slot.ItemChangedEvent.Remove(id);
}

bool VisibilitySlotListener::State(const Slot& slot) const {
    return !slot.isHidden;
}
std::uint64_t VisibilitySlotListener::Listen(Slot& slot) {
    return slot.ShownEvent.Add([this](Slot&) { OnSlotEvent(); });
}
void VisibilitySlotListener::Unlisten(Slot& slot, std::uint64_t id) {
    slot.ShownEvent.Remove(id);
}

void SetVisibilityForSlotLockedStateBehaviour::SetObjectToConsume(Slot* slot) {
    SlotConsumer::SetObjectToConsume(slot);
    // With isHiddenWhenLocked on a locked slot, true != true gives false, so the object is hidden.
    if (slot)
        gameObject()->SetActive(isHiddenWhenLocked != (slot->isLocked() || slot->isHidden));
}
