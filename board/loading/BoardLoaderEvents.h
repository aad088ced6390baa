#pragma once

#include <memory>

#include "foundation/events/IEventArgs.h"

class BoardItem;

// Posted when a board screen has loaded its board.
class BoardEnterEventArgs : public IEventArgs {
  public:
    explicit BoardEnterEventArgs(std::shared_ptr<BoardItem> boardItem) : boardItem(std::move(boardItem)) {}
    std::shared_ptr<BoardItem> boardItem;
};

// Posted when a board screen is left (its loader disabled).
class BoardExitEventArgs : public IEventArgs {
  public:
    explicit BoardExitEventArgs(std::shared_ptr<BoardItem> boardItem)
        : currentBoardItem(std::move(boardItem)) {}
    std::shared_ptr<BoardItem> currentBoardItem;
};
