#pragma once

#include "state/items/ItemComponentDescription.h"

// The price of buying the item. An item description that carries one is purchasable.
// The cost list itself (`costs`) comes with the cost model.
class ItemCostComponentDescription : public ItemComponentDescription {};
