#pragma once

#include "engine/core/Object.h"

class ItemDescription;

// A count of a resource item, as balance data. This is the part the player model reads (an
// item's sell value); the rewards model builds the rest of the reward family on it.
class ResourceRewardDescription : public engine::Object {
  public:
    const ItemDescription* resourceItemDescription = nullptr;
    // The resource as the balance data names it, by id.
    int resourceItemDescriptionId = 0;
    int count = 1;
};
