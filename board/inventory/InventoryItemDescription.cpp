/*
 * Answers lookups on the inventory's balance data and creates the live item from it. Boards are
 * matched by id, so an empty board list serves none.
 */
#include "board/inventory/InventoryItemDescription.h"

#include "board/inventory/InventoryItem.h"
#include "board/model/BoardItemDescription.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/StackableComponentDescription.h"

bool InventoryItemDescription::ServesBoard(const ItemDescription& boardDescription) const {
    for (const auto& board : boards)
        if (board.id() == boardDescription.Id())
            return true;
    return false;
}

const ItemCostComponentDescription* InventoryItemDescription::itemCostComponentDescription() const {
    return FindComponentDescription<ItemCostComponentDescription>();
}

const StackableComponentDescription* InventoryItemDescription::stackableComponentDescription() const {
    return FindComponentDescription<StackableComponentDescription>();
}

std::shared_ptr<BaseItem> InventoryItemDescription::CreateItem() const {
    // The item gets a plain pointer to this description, not a share in its ownership.
    return std::make_shared<InventoryItem>(this);
}
