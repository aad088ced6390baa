#pragma once

#include "state/costs/CostsDescription.h"
#include "state/items/ItemComponentDescription.h"

class LocalUser;

// The price of buying the item. An item description that carries one is purchasable.
class ItemCostComponentDescription : public ItemComponentDescription {
  public:
    // Empty on construction.
    CostsDescription costs;

    bool TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const {
        return costs.TryDeduct(user, deductedCosts);
    }
    bool CanAfford(LocalUser& user) const { return costs.CanAfford(user); }
};
