/*
 * Carries a board item's state between BoardItem's save and load methods, which copy the grid and
 * rewards instead of sharing them with the live item.
 */
#pragma once

#include <memory>
#include <vector>

#include "board/model/OrderRewardNode.h"
#include "board/model/RewardedMergeables.h"
#include "board/model/SlotNode.h"
#include "state/items/ItemNode.h"

// Save form of a board item.
class BoardItemNode : public ItemNode {
  public:
    std::shared_ptr<BoardNode> boardNode;
    std::vector<std::shared_ptr<OrderRewardNode>> orderRewardNodes;
    std::vector<int> completedUniqueOrders;
    int regularOrderCapacity = 0;
    int starOrderCapacity = 0;
    int starOrderCount = 0;
    // May be null, in which case loading skips this part.
    std::shared_ptr<RewardedMergeablesNode> rewardedMergeables;
};
