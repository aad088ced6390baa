#include "board/views/SlotDisplay.h"

#include "board/model/Slot.h"
#include "board/views/BoardItemDisplay.h"

SlotDisplay::~SlotDisplay() {
    if (slot && subscription_)
        slot->ItemChangedEvent.Remove(subscription_);
}

void SlotDisplay::SetObjectToConsume(Slot* newSlot) {
    if (slot && subscription_)
        slot->ItemChangedEvent.Remove(subscription_);
    slot = newSlot;
    subscription_ = 0;
    if (slot)
        subscription_ =
            slot->ItemChangedEvent.Add([this](Slot& changed, int oldUid) { OnItemChanged(changed, oldUid); });
    if (itemDisplay)
        itemDisplay->SetObjectToConsume(slot ? slot->item : nullptr);
}

void SlotDisplay::OnItemChanged(Slot& changed, int) {
    if (itemDisplay)
        itemDisplay->SetObjectToConsume(changed.item);
}
