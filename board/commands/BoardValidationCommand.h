#pragma once

#include <memory>

#include "state/commands/ValidationCommand.h"

namespace Halvorn {
class IServiceLocator;
}

class BaseItem;
class Board;
class BoardDisplay;
class BoardItem;
class BoardItemDescription;
class ItemDescription;
class LocalUser;
class LocalUserNode;

// Base of every command that changes a board. It runs on the board shown by the registered
// board view, or on a given board item, and every subclass ends its save mirror with the board
// step, so the saved layout always equals the live one after a command.
class BoardValidationCommand : public ValidationCommand {
  public:
    BoardDisplay* boardDisplay = nullptr;
    BoardItem* boardItem = nullptr;
    Halvorn::IServiceLocator* serviceLocator = nullptr;

    Board& board() const;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    // On the board of the registered board view (none registered: no board, refused).
    void Run(Action successCallback, Action failCallback, bool forceFlush) override;
    void Run(BoardItem* onBoardItem, Action successCallback, Action failCallback, bool forceFlush);
    // On the player's first board item of that description (none: refused).
    void Run(const BoardItemDescription& boardDescription, Action successCallback, Action failCallback,
             bool forceFlush);
    void Run(int boardDescriptionId, Action successCallback, Action failCallback, bool forceFlush);

    bool TryChangeModel() override { return boardItem != nullptr; }
    void OfflineValidation() override { SaveBoard(); }
    void OnlineValidation() override;

    // The board step on a given board item: its saved layout becomes the live one (the whole
    // board item is saved when it is not yet). Commands outside the family that also change a
    // board end their mirror with it.
    static void SaveBoardNode(LocalUserNode& save, const BoardItem& boardItem);

  protected:
    // The board step: the saved board item's layout becomes the live one (the whole board item
    // is saved when it is not yet).
    void SaveBoard();
    // The board shown by the registered board view, or none.
    BoardItem* ShownBoardItem();
    // Runs on the given board: the change, its mirror and save, then the callback. The board item
    // is put back after the change, so a nested run of this command on another board cannot
    // make the mirror save the wrong one.
    void RunOnBoard(BoardItem* onBoardItem, const Action& successCallback, const Action& failCallback,
                    bool forceFlush);

    // Helpers on the player's items.
    std::shared_ptr<BaseItem> FindUserItem(int uid) const;
    void SaveNewItem(const BaseItem& item);
    void RemoveSavedItem(int uid);
};
