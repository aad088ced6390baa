#pragma once

#include <memory>
#include <vector>

#include "board/model/Board.h"
#include "board/model/OrderRewardNode.h"
#include "board/model/RewardedMergeables.h"
#include "state/context/IBoardItem.h"
#include "state/items/BaseItem.h"

class BoardItemDescription;

// The live board the player holds: its grid, order state and the rewarded items waiting for
// a place. A new one copies its description's layout.
class BoardItem : public BaseItem, public IBoardItem {
  public:
    explicit BoardItem(const BoardItemDescription* description);

    Board& board() { return *board_; }
    const Board& board() const { return *board_; }
    void SetBoard(std::unique_ptr<Board> board) { board_ = std::move(board); }

    std::vector<std::shared_ptr<OrderRewardNode>> orderRewards;
    // Ids of the unique orders completed on this board.
    std::vector<int> completedUniqueOrderIds;
    int regularOrderCapacity = 0;
    int starOrderCapacity = 0;
    int starOrderCount = 0;

    RewardedMergeables& rewardedMergeables() { return *rewardedMergeables_; }
    const RewardedMergeables& rewardedMergeables() const { return *rewardedMergeables_; }
    const std::vector<int>& completedUniqueOrders() const override { return completedUniqueOrderIds; }
    // The description as a board description, or none.
    const BoardItemDescription* boardItemDescription() const;

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    void ReadSaveDataImpl(const ItemNode& node) override;

  private:
    std::unique_ptr<Board> board_;
    std::unique_ptr<RewardedMergeables> rewardedMergeables_;
};
