#include "board/views/SlotDisplay.h"

#include "board/model/Slot.h"
#include "board/views/BoardItemDisplay.h"

SlotDisplay::~SlotDisplay() {
    if (slot_ && subscription_)
        slot_->ItemChangedEvent.Remove(subscription_);
}

void SlotDisplay::SetObjectToConsume(Slot* slot) {
    if (slot_ && subscription_)
        slot_->ItemChangedEvent.Remove(subscription_);
    slot_ = slot;
    subscription_ = slot_ ? slot_->ItemChangedEvent.Add([this](Slot&, int) { ShowItem(); }) : 0;
    ShowItem();
}

void SlotDisplay::ShowItem() {
    if (itemDisplay)
        itemDisplay->SetObjectToConsume(slot_ ? slot_->item : nullptr);
}
