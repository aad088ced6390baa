#pragma once

#include "state/items/ItemComponentDescription.h"
#include "state/meta_api/ResourceRewardDescription.h"

class LocalUser;

// What selling the item pays: a count of a resource item.
class ItemValueComponentDescription : public ItemComponentDescription {
  public:
    ResourceRewardDescription value;

    // Adds the value's units of its resource to the player, the stack's limit respected.
    void AddValue(LocalUser& user) const;
    // Takes the same units back (undoing a sale); false, and nothing removed, when the player
    // holds too little.
    bool SubstractValue(LocalUser& user) const;
};
