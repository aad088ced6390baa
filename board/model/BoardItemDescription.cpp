/*
 * Keeps a board's starting layout both as the record `layout` and as a Board built from it, which
 * new board items copy.
 */
#include "board/model/BoardItemDescription.h"

#include "board/model/BoardItem.h"

const Board& BoardItemDescription::board() const {
    // The result is cached, so a later change to `layout` alone does not reach it.
    if (!board_) {
        board_ = std::make_unique<Board>();
        board_->FromBoardNode(layout);
    }
    return *board_;
}

void BoardItemDescription::SetBoard(const Board& board) {
    layout = *board.ToBoardNode();
    board_ = std::make_unique<Board>(board);
}

std::shared_ptr<BaseItem> BoardItemDescription::CreateItem() const {
    return std::make_shared<BoardItem>(this);
}

void BoardItemDescription::Reset() {
    // Called for its side effect: board_ must exist before the next line uses it.
    board();
    board_->RunBoard([](Slot& slot) { slot.RemoveItem(); });
    layout = *board_->ToBoardNode();
}
