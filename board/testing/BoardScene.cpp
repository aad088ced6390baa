/*
 * Sets up a board inside a command world, so that moves can be played by coordinates and the
 * results compared. The constructor takes the board the player already holds or creates one
 * through commands, then sets the slot listeners and builds a detached display over it. Drop plays
 * a drag through the same world, and the text methods serialize the board as saved and as live.
 * Disagreements joins the world's own differences with a check of each filled slot.
 */
#include "board/testing/BoardScene.h"

#include "board/commands/BoardCommands.h"
#include "board/commands/CreateBoardItemCommand.h"
#include "board/model/BoardItemDescription.h"
#include "board/model/BoardItemNode.h"
#include "board/model/BoardRegistration.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/util/Exceptions.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUserNodeExtensions.h"

BoardScene::BoardScene(CommandWorld& world, const BoardItemDescription& description) : world(world) {
    RegisterBoardRecordTypes();
    // A second scene over the same world (a restart, another board) finds the commands there.
    try {
        // The lookup is made only for its exception: this one command stands for the whole set,
        // which is registered when it is missing.
        world.validation->GetCommand<CreateBoardItemCommand>();
    } catch (const Halvorn::KeyNotFoundException&) {
        RegisterBoardCommands(*world.validation);
    }
    auto held = world.live().FindItem<BoardItem>(description.Id());
    if (held) {
        boardItem = held.get();
        // A held board's slots are joined to the live items by uid, so that slot and player share
        // one object. Slots without a uid are left alone.
        for (const auto& slot : boardItem->board().slots())
            if (!slot->isEmpty() && slot->itemUid != 0)
                if (auto item =
                        world.live().FindItem<BaseItem>([uid = slot->itemUid](const BaseItem& candidate) {
                            return candidate.peekUid() == uid;
                        }))
                    slot->SetItem(item);
    } else {
        // The board pointer is set inside the callback and used right after this call, so the
        // command must call back before Run returns.
        Command<CreateBoardItemCommand>().Run(
            &description,
            [this](BoardItem* created) {
                boardItem = created;
                for (const auto& slot : created->board().slots())
                    if (!slot->isEmpty())
                        Command<CreateSlotItemCommand>().Run(created, slot.get(), slot->itemDescriptionId,
                                                             nullptr, nullptr);
            },
            nullptr);
    }
    boardItem->board().SetSlotListeners();
    root = engine::GameObject::CreateDetached("Board");
    display = root->AddComponent<BoardDisplay>();
    // The display takes a shared pointer, while only a raw one is kept here. Comparing addresses
    // finds this very board even if another has the same description.
    display->SetObjectToConsume(world.live().FindItem<BoardItem>(
        [this](const BoardItem& candidate) { return &candidate == boardItem; }));
    world.locator.Register(display);
}

BoardScene::~BoardScene() {
    // Done while the display still exists: the members, with the root that owns it, are destroyed
    // only after this body.
    world.locator.Unregister(display);
    if (boardItem)
        boardItem->board().RemoveSlotListeners();
}

Slot& BoardScene::slot(int x, int y) const {
    // The result is dereferenced at once, so the coordinates must name an existing slot.
    return *board().GetSlot(x, y);
}

SlotDisplay* BoardScene::view(int x, int y) const {
    return display->GetSlotDisplay(GridPosition{x, y});
}

void BoardScene::Drop(int fromX, int fromY, int toX, int toY) {
    SlotDisplay* to = view(toX, toY);
    SlotDisplay* from = view(fromX, fromY);
    bool done = false;
    // Merge is tried first, then mix, then move, each only if no earlier success callback has set
    // the flag. Two items that merge are therefore never also moved. The flag is a local captured
    // by reference, so the callbacks must run before Drop returns.
    Command<MergeItemsCommand>().Run(
        to, from, [&] { done = true; }, nullptr);
    if (!done)
        Command<MixItemsCommand>().Run(
            to, from, [&] { done = true; }, nullptr);
    if (!done)
        Command<MoveItemsCommand>().Run(to, from, nullptr, nullptr);
}

std::string BoardScene::SavedBoardText() const {
    auto saved = std::dynamic_pointer_cast<BoardItemNode>(
        LocalUserNodeExtensions::FindItemByUid(world.save(), boardItem->uid()));
    if (!saved || !saved->boardNode)
        return "(no saved board)";
    return Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()->Serialize(
        saved->boardNode.get());
}

std::string BoardScene::LiveBoardText() const {
    const auto node = board().ToBoardNode();
    return Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()->Serialize(node.get());
}

std::string BoardScene::Disagreements() const {
    std::string found = world.Differences();
    // Both sides go through the same default serializer, so any difference in the text comes from
    // the boards.
    if (SavedBoardText() != LiveBoardText())
        found += "\nsaved board: " + SavedBoardText() + "\nlive board:  " + LiveBoardText();
    for (const auto& slot : board().slots()) {
        if (slot->isEmpty() || slot->itemDescriptionId == 0)
            continue;
        const int uid = slot->itemUid;
        auto held =
            world.live().FindItem<BaseItem>([uid](const BaseItem& item) { return item.peekUid() == uid; });
        const std::string where =
            "(" + std::to_string(slot->position.x) + "," + std::to_string(slot->position.y) + ")";
        if (!held)
            found += "\nslot " + where + " names uid " + std::to_string(uid) + ", which no held item has";
        else if (held != slot->item)
            found +=
                "\nslot " + where + " holds another object than the player's item " + std::to_string(uid);
        // Checked apart from the live item: one slot can add both a live line and a save line.
        if (!LocalUserNodeExtensions::FindItemByUid(world.save(), uid))
            found += "\nslot " + where + " names uid " + std::to_string(uid) + ", which the save lacks";
    }
    return found;
}
