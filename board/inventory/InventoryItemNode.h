#pragma once

#include <cstdint>
#include <vector>

#include "state/items/ItemNode.h"

// Save form of the board inventory: the uid in each place (0 for an empty place) and whether it
// is unlocked. The number of places is the count of the item's stack record.
class InventoryItemNode : public ItemNode {
  public:
    std::vector<std::int32_t> inventoryUids;
    bool isUnlocked = false;
};
