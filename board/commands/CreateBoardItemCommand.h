#pragma once

#include "board/commands/CreateTypedItemCommand.h"
#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/model/BoardItemNode.h"

// Creates a board item; a board item whose record is saved already only gets its board written.
class CreateBoardItemCommand : public CreateTypedItemCommand<BoardItem, BoardItemDescription, BoardItemNode> {
  protected:
    void RefreshNode(BoardItemNode& node) override { node.boardNode = item->board().ToBoardNode(); }
};
