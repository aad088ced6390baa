// The board loader: its command table, the first load (board and items created in both models),
// later loads (items bound by uid), a slot naming a lost item, leaving and re-entering, and the
// end of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/commands/BoardCommandTable.h"
#include "board/commands/GestureCommands.h"
#include "board/loading/BoardLoaderEvents.h"
#include "board/model/BoardItemNode.h"
#include "board/testing/BoardScreenFixture.h"
#include "engine/log/Log.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Works on a board of 3 columns and 2 rows with open, empty, hidden and locked cells, and journals
// the enter and exit events in the order they arrive.
class BoardLoaderTest : public BoardScreenFixture {
  protected:
    void SetUp() override {
        content.AddBoard({"A1 . H:A2", "L:B1 A1 ."});
        world.eventBus.Subscribe<BoardEnterEventArgs>(
            EventHandler<BoardEnterEventArgs>([this](engine::Object*, const BoardEnterEventArgs& e) {
                // A missing board item is written as uid 0, so a load that produced no board shows
                // up in the journal instead of crashing the handler.
                journal.push_back("enter " + std::to_string(e.boardItem ? e.boardItem->uid() : 0));
            }));
        world.eventBus.Subscribe<BoardExitEventArgs>(
            EventHandler<BoardExitEventArgs>([this](engine::Object*, const BoardExitEventArgs& e) {
                journal.push_back("exit " +
                                  std::to_string(e.currentBoardItem ? e.currentBoardItem->uid() : 0));
            }));
    }

    // Every non-empty slot holds the player's item of its uid, and the save knows that uid.
    std::string Unbound() {
        // Collects one entry for each failed check, such as " live:1,1" or " saved:1,1", so an
        // empty string means all is bound and a failing test names the cells.
        std::string found;
        for (const auto& s : display->board()->slots()) {
            if (s->isEmpty())
                continue;
            const int uid = s->itemUid;
            auto held =
                world.live().FindItem<BaseItem>([uid](const BaseItem& i) { return i.peekUid() == uid; });
            // Compares the pointers as well as the uid: the slot must share the very object the
            // user holds, not an equal copy.
            if (!held || held != s->item)
                found += " live:" + std::to_string(s->position.x) + "," + std::to_string(s->position.y);
            if (!LocalUserNodeExtensions::FindItemByUid(world.save(), uid))
                found += " saved:" + std::to_string(s->position.x) + "," + std::to_string(s->position.y);
        }
        return found;
    }
    // Needs a loaded board, since it reads the uid from currentBoardItem. Gives null if the save
    // has no board record under that uid.
    std::shared_ptr<BoardItemNode> SavedBoard() {
        return std::dynamic_pointer_cast<BoardItemNode>(
            LocalUserNodeExtensions::FindItemByUid(world.save(), loader->currentBoardItem->uid()));
    }

    std::vector<std::string> journal;
};

TEST_F(BoardLoaderTest, TheFirstStartCreatesTheBoardAndItsItemsInBothModels) {
    Open();
    ASSERT_NE(loader->currentBoardItem, nullptr);
    EXPECT_EQ(world.live().FindItem<BoardItem>(TestBoardContent::kBoardId), loader->currentBoardItem);
    EXPECT_EQ(display->boardItem(), loader->currentBoardItem.get());
    EXPECT_EQ(world.locator.GetServiceOrDefault<BoardDisplay>(), display);
    // Two rows of three cells make 6, with the empty cells counted too.
    EXPECT_EQ(display->GetSlotDisplays().size(), 6u);
    EXPECT_EQ(Unbound(), "") << "locked and hidden slots get their items too";
    EXPECT_EQ(world.Differences(), "");
    ASSERT_NE(SavedBoard(), nullptr);
    EXPECT_EQ(SavedBoard()->boardNode->slots.size(), 6u);
    // The whole journal is compared, so a second enter event would fail the test as well.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter " + std::to_string(loader->currentBoardItem->uid())}));
}

TEST_F(BoardLoaderTest, ALaterStartBindsTheHeldItemsByUid) {
    Open();
    // This shared pointer keeps the board item at hand while the screen is closed.
    const auto boardItem = loader->currentBoardItem;
    const int items = static_cast<int>(world.live().items().size());
    Close();
    // Drops the live pointers but leaves the uids, so only the binding of the next load can
    // restore them. Otherwise leftovers from the first load would satisfy the check.
    for (const auto& s : boardItem->board().slots()) s->item = nullptr;
    Open();
    EXPECT_EQ(loader->currentBoardItem, boardItem) << "the same board item is found";
    // A load that wrongly took the creating path would raise this count.
    EXPECT_EQ(static_cast<int>(world.live().items().size()), items) << "nothing new is created";
    EXPECT_EQ(Unbound(), "");
}

TEST_F(BoardLoaderTest, ASlotNamingALostItemIsEmptiedAndSavedSo) {
    Open();
    const auto boardItem = loader->currentBoardItem;
    Slot& lost = *boardItem->board().GetSlot(1, 1);
    // Read before the reload, because the loader empties the slot and the expected message needs
    // the old uid.
    const std::string uid = std::to_string(lost.itemUid);
    Close();
    // Taking the item from the live user while the slot still names its uid sets up the mismatch
    // that the loader has to resolve.
    ASSERT_TRUE(world.live().TryRemoveItem(lost.item));
    for (const auto& s : boardItem->board().slots()) s->item = nullptr;
    std::vector<std::string> errors;
    engine::Log::SetConsoleEnabled(false);
    // The sink keeps a reference to the local vector, so it is removed right after the load. Only
    // errors are kept, which lets the test demand exactly one message.
    const int sink = engine::Log::AddSink([&errors](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error)
            errors.push_back(entry.message);
    });
    Open();
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(errors, (std::vector<std::string>{uid + " => " + std::to_string(TestBoardContent::A(1)) +
                                                " => " + content.Item(TestBoardContent::A(1)).name}));
    EXPECT_TRUE(slot(1, 1).isEmpty());
    EXPECT_EQ(Unbound(), "");
    const auto& saved = SavedBoard()->boardNode->slots;
    // Looked up by position, so the check does not depend on the order of the saved slots.
    const auto savedLost = std::find_if(saved.begin(), saved.end(),
                                        [](const auto& s) { return s->xPosition == 1 && s->yPosition == 1; });
    ASSERT_NE(savedLost, saved.end());
    EXPECT_EQ((*savedLost)->itemDescriptionId, ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
}

TEST_F(BoardLoaderTest, LeavingAndReEnteringPostExitThenEnter) {
    Open();
    const std::string uid = std::to_string(loader->currentBoardItem->uid());
    // Switching the object off and on disables and enables the loader without destroying it, so
    // the same board uid appears in all three journal entries.
    loader->gameObject()->SetActive(false);
    EXPECT_EQ(world.locator.GetServiceOrDefault<BoardDisplay>(), nullptr);
    loader->gameObject()->SetActive(true);
    EXPECT_EQ(world.locator.GetServiceOrDefault<BoardDisplay>(), display);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter " + uid, "exit " + uid, "enter " + uid}));
}

TEST_F(BoardLoaderTest, TheScreenRegistersTheCommandTableAndItsEndUnregistersIt) {
    Open();
    for (const BoardCommandRow& row : BoardCommandTable::Rows())
        EXPECT_NO_THROW(world.validation->GetCommand(row.type));
    // Pins the merge command as the first row of the table.
    EXPECT_EQ(BoardCommandTable::Rows().front().type, std::type_index(typeid(MergeItemsCommand)));
    Close();
    for (const BoardCommandRow& row : BoardCommandTable::Rows()) {
        // Names the command type in the failure output, since the assertion is the same for each
        // row.
        SCOPED_TRACE(row.type.name());
        EXPECT_ANY_THROW(world.validation->GetCommand(row.type));
    }
}

}  // namespace
