#pragma once

#include "foundation/events/IEventArgs.h"

class ItemDescription;

// Posted when a consumable was used up on the board.
class ItemConsumedEventArgs : public IEventArgs {
  public:
    explicit ItemConsumedEventArgs(const ItemDescription* itemDescription)
        : itemDescription(itemDescription) {}

    const ItemDescription* itemDescription = nullptr;
};
