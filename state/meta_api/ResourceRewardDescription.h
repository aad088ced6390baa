#pragma once

#include "engine/core/Object.h"
#include "state/context/DescriptionRef.h"

class ItemDescription;

// A count of a resource item, as balance data. This is the part the player model reads (an
// item's sell value); the rewards model builds the rest of the reward family on it.
class ResourceRewardDescription : public engine::Object {
  public:
    DescriptionRef<ItemDescription> resourceItemDescription;
    int count = 1;
};
