#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "ui/displays/IConsumer.h"

class BoardItemDisplay;
class Slot;

// The view of one slot: the slot it shows and the view of the slot's item, which follows every
// change of the slot's item.
class SlotDisplay : public engine::Component, public IConsumer<Slot*> {
  public:
    BoardItemDisplay* itemDisplay = nullptr;

    ~SlotDisplay() override;
    Slot* const& objectToConsume() const override { return slot_; }
    Slot* slot() const { return slot_; }
    void SetObjectToConsume(Slot* slot) override;

  private:
    void ShowItem();

    Slot* slot_ = nullptr;
    engine::Event<Slot&, int>::Id subscription_ = 0;
};
