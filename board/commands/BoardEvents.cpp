/*
 * Resolves the description for sale and undo events from the carried item, null when there is
 * none.
 */
#include "board/commands/BoardEvents.h"

#include "state/items/BaseItem.h"

const ItemDescription* ItemSoldEventArgs::itemDescription() const {
    return item ? item->itemDescription() : nullptr;
}

const ItemDescription* ItemUnsoldEventArgs::itemDescription() const {
    return item ? item->itemDescription() : nullptr;
}
