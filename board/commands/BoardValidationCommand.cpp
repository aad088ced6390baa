/*
 * Gives board commands a common run: choose a board item, change the live model, mirror the change
 * into the save, then call back. The Run overloads differ in how they find the board item and meet
 * in RunOnBoard. The other methods are lookups and save steps that subclasses combine in their
 * OfflineValidation.
 */
#include "board/commands/BoardValidationCommand.h"

#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/model/BoardItemNode.h"
#include "board/views/BoardDisplay.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

Board& BoardValidationCommand::board() const {
    return boardItem->board();
}

void BoardValidationCommand::AssignServices(Halvorn::IServiceLocator& locator) {
    ValidationCommand::AssignServices(locator);
    serviceLocator = &locator;
}

BoardItem* BoardValidationCommand::ShownBoardItem() {
    // Asks the locator on each call, so a view registered or replaced after AssignServices is
    // picked up.
    boardDisplay = serviceLocator ? serviceLocator->GetServiceOrDefault<BoardDisplay>() : nullptr;
    return boardDisplay ? boardDisplay->objectToConsume().get() : nullptr;
}

void BoardValidationCommand::Run(Action successCallback, Action failCallback, bool forceFlush) {
    RunOnBoard(ShownBoardItem(), successCallback, failCallback, forceFlush);
}

void BoardValidationCommand::Run(BoardItem* onBoardItem, Action successCallback, Action failCallback,
                                 bool forceFlush) {
    RunOnBoard(onBoardItem, successCallback, failCallback, forceFlush);
}

void BoardValidationCommand::Run(const BoardItemDescription& boardDescription, Action successCallback,
                                 Action failCallback, bool forceFlush) {
    Run(boardDescription.Id(), std::move(successCallback), std::move(failCallback), forceFlush);
}

void BoardValidationCommand::Run(int boardDescriptionId, Action successCallback, Action failCallback,
                                 bool forceFlush) {
    LocalUser* user = localUser();
    // The shared pointer keeps the board item alive for the whole run, while `boardItem` is only a
    // raw pointer. Without a user or a match it is null and TryChangeModel refuses.
    auto found = user ? user->FindItem<BoardItem>(boardDescriptionId) : nullptr;
    RunOnBoard(found.get(), successCallback, failCallback, forceFlush);
}

void BoardValidationCommand::RunOnBoard(BoardItem* onBoardItem, const Action& successCallback,
                                        const Action& failCallback, bool forceFlush) {
    boardItem = onBoardItem;
    // A refusal skips the save step and the success callback. Nothing is rolled back here, so
    // subclasses do their checks before their changes where they can.
    if (!TryChangeModel()) {
        if (failCallback)
            failCallback();
        return;
    }
    boardItem = onBoardItem;
    Validate(forceFlush);
    if (successCallback)
        successCallback();
}

void BoardValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

void BoardValidationCommand::SaveBoard() {
    SaveBoardNode(*localUserNode(), *boardItem);
}

// Replaces only the layout of an existing board record and leaves its other fields alone. Without
// a record the whole board item is written, and a record of another type under that uid is left
// untouched.
void BoardValidationCommand::SaveBoardNode(LocalUserNode& save, const BoardItem& boardItem) {
    auto saved = LocalUserNodeExtensions::FindItemByUid(save, boardItem.uid());
    if (auto boardNode = std::dynamic_pointer_cast<BoardItemNode>(saved))
        boardNode->boardNode = boardItem.board().ToBoardNode();
    else if (!saved)
        LocalUserNodeExtensions::CreateItem(save, std::shared_ptr<ItemNode>(boardItem.WriteItemNode()));
}

std::shared_ptr<BaseItem> BoardValidationCommand::FindUserItem(int uid) const {
    LocalUser* user = localUser();
    // Uid 0 counts as no item, so it is never searched for.
    if (!user || uid == 0)
        return nullptr;
    return user->FindItem<BaseItem>([uid](const BaseItem& item) { return item.peekUid() == uid; });
}

void BoardValidationCommand::SaveNewItem(const BaseItem& item) {
    LocalUserNodeExtensions::CreateItem(*localUserNode(), std::shared_ptr<ItemNode>(item.WriteItemNode()));
}

void BoardValidationCommand::RemoveSavedItem(int uid) {
    LocalUserNodeExtensions::RemoveItems<ItemNode>(*localUserNode(),
                                                   [uid](const ItemNode& node) { return node.uid == uid; });
}
