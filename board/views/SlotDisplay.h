#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BoardItemDisplay;
class Slot;

// The view of one slot: the slot it shows and the view of the slot's item, which follows every
// change of the slot's item.
class SlotDisplay : public engine::Component {
  public:
    Slot* slot = nullptr;
    BoardItemDisplay* itemDisplay = nullptr;

    ~SlotDisplay() override;
    void SetObjectToConsume(Slot* newSlot);

  private:
    void OnItemChanged(Slot& changed, int oldItemUid);
    engine::Event<Slot&, int>::Id subscription_ = 0;
};
