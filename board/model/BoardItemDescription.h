#pragma once

#include <memory>
#include <vector>

#include "board/model/Board.h"
#include "board/model/BoardType.h"
#include "board/model/OrderRewardNode.h"
#include "board/model/SlotNode.h"
#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"

// Balance data of a board: its starting layout, the pictures over locked and hidden cells and
// the board's order settings. Read-only after loading; play changes only copies of the layout.
class BoardItemDescription : public ItemDescription {
  public:
    BoardType boardType = BoardType::Regular;
    DescriptionRef<ItemDescription> itemsLock;
    DescriptionRef<ItemDescription> curtain;
    int baseRegularOrderCapacity = 0;
    int baseStarOrderCapacity = 0;
    int baseStarOrderCount = 0;
    // Seconds of idle time before the board shows a merge hint.
    float mergeHintTimer = 0.0f;
    std::vector<std::shared_ptr<OrderRewardDescription>> orderRewards;
    std::vector<DescriptionRef<ItemDescription>> orders;
    // The starting layout as balance data writes it.
    BoardNode layout;

    // The starting layout, built from `layout` on first use (repaired as a saved board is).
    const Board& board() const;
    // Replaces the layout (assembling balance data in code).
    void SetBoard(const Board& board);

    std::shared_ptr<BaseItem> CreateItem() const override;
    // Empties every cell of the layout. Nothing in the game calls it.
    void Reset();

  private:
    mutable std::unique_ptr<Board> board_;
};
