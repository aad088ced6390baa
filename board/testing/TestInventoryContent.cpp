/*
 * Builds an inventory description for the test board, with a stack component for its places and a
 * cost component for their prices, and adds it to the board content's descriptions once it is
 * complete.
 */
#include "board/testing/TestInventoryContent.h"

#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/StackableComponentDescription.h"

TestInventoryContent::TestInventoryContent(TestBoardContent& board, const std::vector<int>& coinCosts,
                                           int maxPlaces) {
    auto inventory = std::make_shared<InventoryItemDescription>();
    inventory->id = kInventoryId;
    inventory->name = "StorageChest";
    // The board is referred to by id because the content's constructor does not create it;
    // AddBoard does.
    inventory->boards.push_back(DescriptionRef<BoardItemDescription>::ById(TestBoardContent::kBoardId));
    inventory->emptyItemDescription =
        DescriptionRef<ItemDescription>::ById(ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
    auto stack = std::make_shared<StackableComponentDescription>();
    stack->id = 2;
    stack->maxCount = maxPlaces;
    stack->permanent = true;
    inventory->componentDescriptions.push_back(stack);
    auto costs = std::make_shared<ItemCostComponentDescription>();
    costs->id = 13;
    // The costs keep the order of the list, so {5, 10} makes a first cost of 5 coins and a second
    // of 10. The list's length is not compared with maxPlaces.
    for (const int coins : coinCosts)
        costs->costs.costs.push_back(std::make_shared<ResourceCostDescription>(board.coins, coins));
    inventory->componentDescriptions.push_back(costs);
    description = &board.descriptions.Add(inventory);
}
