#pragma once

#include "state/items/ItemDescription.h"
#include "state/meta_api/RewardsDescription.h"

// A chest: an item whose contents are a list of rewards (the daily chest is one).
class ChestItemDescription : public ItemDescription {
  public:
    RewardsDescription rewards;
};
