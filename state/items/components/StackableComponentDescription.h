#pragma once

#include "state/items/ItemComponentDescription.h"

// How many of an item the player holds, with an optional upper limit. A permanent item stays
// held when its stack reaches 0, and a new permanent stack starts at 0 instead of 1.
class StackableComponentDescription : public ItemComponentDescription {
  public:
    // Above 0: the stack's upper limit; 0 or less: no limit.
    int maxCount = 0;
    bool permanent = false;

    bool hasMaxCount() const { return maxCount > 0; }

    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};
