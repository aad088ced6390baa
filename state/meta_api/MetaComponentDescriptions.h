#pragma once

#include "engine/core/Object.h"

#include <string>
#include <vector>

#include "state/items/ItemComponentDescription.h"

// Component descriptions of the meta game that the item model carries as data (they create no
// live component): the purchase view's event parameters and the flying reward icons.

class PurchaseInfoComponentDescription : public ItemComponentDescription {};

class RewardletComponentDescription : public ItemComponentDescription {
  public:
    struct Entry : engine::Object {
        std::string tag;
        std::string rewardletReference;
    };
    // The template used when no entry names the tag (the field name is spelled this way).
    std::string defaultRewardletRefence;
    std::vector<Entry> entries;
};
