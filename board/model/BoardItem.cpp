/*
 * Builds a live board from its description and moves its state to and from a save record. The
 * constructor copies the description's layout and takes over its starting capacities, so play
 * changes the item and not the shared balance data. WriteSaveDataImpl copies the state into a new
 * BoardItemNode, and ReadSaveDataImpl accepts only a record of that type.
 */
#include "board/model/BoardItem.h"

#include "board/model/BoardItemDescription.h"
#include "board/model/BoardItemNode.h"
#include "foundation/util/Exceptions.h"

BoardItem::BoardItem(const BoardItemDescription* description)
    : BaseItem(description), rewardedMergeables_(std::make_unique<RewardedMergeables>(this)) {
    // Without a description the item gets a default Board, and its capacities keep the 0 they are
    // declared with.
    board_ = description ? std::make_unique<Board>(description->board()) : std::make_unique<Board>();
    if (description) {
        regularOrderCapacity = description->baseRegularOrderCapacity;
        starOrderCapacity = description->baseStarOrderCapacity;
        starOrderCount = description->baseStarOrderCount;
    }
}

const BoardItemDescription* BoardItem::boardItemDescription() const {
    return dynamic_cast<const BoardItemDescription*>(itemDescription());
}

std::unique_ptr<ItemNode> BoardItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<BoardItemNode>();
    node->boardNode = board_->ToBoardNode();
    // Each reward is copied, so later payments on the live board do not change a record already
    // written. Null entries are left out.
    for (const auto& reward : orderRewards)
        if (reward)
            node->orderRewardNodes.push_back(std::make_shared<OrderRewardNode>(*reward));
    node->completedUniqueOrders = completedUniqueOrderIds;
    node->regularOrderCapacity = regularOrderCapacity;
    node->starOrderCapacity = starOrderCapacity;
    node->starOrderCount = starOrderCount;
    node->rewardedMergeables = rewardedMergeables_->ToTypedNode();
    return node;
}

void BoardItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* boardItemNode = dynamic_cast<const BoardItemNode*>(&node);
    if (!boardItemNode)
        throw Halvorn::InvalidCastException("The record of a board item must be a BoardItemNode.");
    // The grid is filled in a local object first: if FromBoardNode throws, board_ still holds the
    // previous grid. A record without a grid yields a board of the default size.
    auto board = std::make_unique<Board>(Board::DEFAULT_ROWS, Board::DEFAULT_COLUMNS);
    if (boardItemNode->boardNode)
        board->FromBoardNode(*boardItemNode->boardNode);
    board_ = std::move(board);
    orderRewards.clear();
    for (const auto& reward : boardItemNode->orderRewardNodes)
        if (reward)
            orderRewards.push_back(std::make_shared<OrderRewardNode>(*reward));
    completedUniqueOrderIds = boardItemNode->completedUniqueOrders;
    regularOrderCapacity = boardItemNode->regularOrderCapacity;
    starOrderCapacity = boardItemNode->starOrderCapacity;
    starOrderCount = boardItemNode->starOrderCount;
    if (boardItemNode->rewardedMergeables)
        rewardedMergeables_->FromTypedNode(*boardItemNode->rewardedMergeables);
}
