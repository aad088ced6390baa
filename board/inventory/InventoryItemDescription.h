#pragma once

#include <memory>
#include <vector>

#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"

class BoardItemDescription;
class ItemCostComponentDescription;
class StackableComponentDescription;

// Balance data of the board inventory: the boards that show it, the placeholder shown in an
// empty place (the empty item, 20000), a cost component with one cost per place in place order
// and a stack whose maximum caps the number of places.
class InventoryItemDescription : public ItemDescription {
  public:
    std::vector<DescriptionRef<BoardItemDescription>> boards;
    DescriptionRef<ItemDescription> emptyItemDescription;

    // Whether the inventory is shown on the board of that description.
    bool ServesBoard(const ItemDescription& boardDescription) const;
    const ItemCostComponentDescription* itemCostComponentDescription() const;
    const StackableComponentDescription* stackableComponentDescription() const;

    std::shared_ptr<BaseItem> CreateItem() const override;
};
