#pragma once

#include "engine/scene/Component.h"
#include "ui/displays/IConsumer.h"

class Slot;

// Anything on a slot view that is given the view's slot.
using ISlotConsumer = IConsumer<Slot*>;

// Base of the behaviours bound to one slot: it keeps the slot and is enabled exactly while it
// has one, so a behaviour of a slot view that has no slot yet does nothing.
class SlotConsumer : public engine::Component, public ISlotConsumer {
  public:
    SlotConsumer() { receivesFrameCalls_ = false; }

    Slot* const& objectToConsume() const override { return slot_; }
    Slot* slot() const { return slot_; }
    void SetObjectToConsume(Slot* slot) override {
        slot_ = slot;
        SetEnabled(slot != nullptr);
    }

  private:
    Slot* slot_ = nullptr;
};
