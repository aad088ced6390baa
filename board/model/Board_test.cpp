// The board grid: searches, slot flags and events, the slot filter and damaged saved boards.
#include "board/model/Board.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/model/BoardItem.h"
#include "board/model/SlotFilter.h"
#include "board/model/SlotNode.h"
#include "board/testing/TestBoardContent.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "state/items/ItemIdConstants.h"

namespace {

// Marks an empty cell. It differs in meaning from id 0, which marks a placeholder, a cell that
// does not count as empty.
constexpr int kEmpty = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;

// The member order matters: `held` and `content` are built from `descriptions`, so it must be
// constructed before them and destroyed after them.
struct BoardTest : ::testing::Test {
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    TestBoardContent content{descriptions};

    // Each string is a row and each token a cell: "." is empty, "0" a placeholder, "A1" an item,
    // and the prefixes "L:" and "H:" lock or hide the cell. The counter is raised before use, so a
    // test's boards get the ids 89001, 89002 and so on. The result is a copy, so a test can change
    // it without touching the description.
    std::unique_ptr<Board> Layout(const std::vector<std::string>& rows) {
        return std::make_unique<Board>(content.AddBoard(rows, 89000 + static_cast<int>(++boards)).board());
    }
    int boards = 0;
};

// Gives the column first, then the row, so a failed expectation prints a readable cell instead of
// a pointer.
std::string At(const Slot* slot) {
    return slot ? std::to_string(slot->position.x) + "," + std::to_string(slot->position.y) : "none";
}

TEST_F(BoardTest, TheClosestFreeSlotByRings) {
    struct Row {
        const char* what;
        std::vector<std::string> layout;
        GridPosition center;
        int maxDistance;
        const char* expected;
    };
    // Apart from the first row, whose centre is itself free, each layout has at most one free
    // cell, so the random choice among equals cannot affect the result. In the three rows centred
    // on (0,1), the free cell (3,1) is 3 away: a limit of 1 finds nothing, while 0 and -1 lift the
    // limit.
    const std::vector<Row> rows = {
        {"a free centre is ring 0", {". . .", ". . .", ". . ."}, {1, 1}, 1, "1,1"},
        {"ring 1 within 1", {"A1 A1 A1", "A1 A1 .", "A1 A1 A1"}, {1, 1}, 1, "2,1"},
        {"ring 2 is beyond 1", {"A1 A1 A1 A1", "A1 A1 A1 .", "A1 A1 A1 A1"}, {0, 1}, 1, "none"},
        {"0 is no limit", {"A1 A1 A1 A1", "A1 A1 A1 .", "A1 A1 A1 A1"}, {0, 1}, 0, "3,1"},
        {"-1 is no limit", {"A1 A1 A1 A1", "A1 A1 A1 .", "A1 A1 A1 A1"}, {0, 1}, -1, "3,1"},
        {"locked and hidden empties are not free", {"L:. H:. A1", "A1 A1 ."}, {0, 0}, -1, "2,1"},
        {"placeholders are never picked", {"0 0 0", "0 0 ."}, {0, 0}, -1, "2,1"},
        {"a full board has none", {"A1 A1", "A1 A1"}, {0, 0}, -1, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto board = Layout(row.layout);
        // A non-null start value proves that the search writes the pointer itself. Starting from
        // null, the rows expecting "none" would pass even if a failed search left it untouched.
        Slot* slot = reinterpret_cast<Slot*>(1);
        const bool found = board->TryGetCloserSlot(row.center, slot, row.maxDistance);
        EXPECT_EQ(At(slot), row.expected);
        EXPECT_EQ(found, std::string(row.expected) != "none");
    }
}

// The limit is the Chebyshev distance between the two cells: from (1,0) to (3,1) it is max(2, 1) =
// 2, and to (4,1) it is max(3, 1) = 3.
TEST_F(BoardTest, TheDestinationOriginFormIsLimitedByTheOriginsDistance) {
    auto board = Layout({"A1 A1 A1 A1 .", "A1 A1 A1 A1 A1"});
    Slot* slot = nullptr;
    // The free cell (4,0) is 3 away from (1,0); an origin 2 away is not far enough.
    EXPECT_FALSE(board->TryGetCloserSlot(GridPosition{1, 0}, GridPosition{3, 1}, slot));
    EXPECT_EQ(slot, nullptr);
    // The limit is inclusive: a free cell exactly 3 away is accepted when the limit is 3.
    EXPECT_TRUE(board->TryGetCloserSlot(GridPosition{1, 0}, GridPosition{4, 1}, slot));
    EXPECT_EQ(At(slot), "4,0");
    // The same cell as origin and destination sets no limit.
    EXPECT_TRUE(board->TryGetCloserSlot(*board->GetSlot(0, 0), *board->GetSlot(0, 0), slot));
    EXPECT_EQ(At(slot), "4,0");
}

TEST_F(BoardTest, EquallyNearFreeSlotsAreChosenEvenly) {
    // The fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance on
    // some runs only.
    engine::ScopedRandomSource seeded(std::make_shared<engine::SeededRandom>(2026));
    // The centre is taken and the four free corners are all at Chebyshev distance 1, so they
    // compete in the same ring.
    auto board = Layout({". A1 .", "A1 A1 A1", ". A1 ."});
    std::map<std::string, int> picks;
    constexpr int kDraws = 10000;
    for (int draw = 0; draw < kDraws; ++draw) {
        Slot* slot = nullptr;
        ASSERT_TRUE(board->TryGetCloserSlot(GridPosition{1, 1}, slot, -1));
        ++picks[At(slot)];
    }
    // The loop below sees only cells that were picked at least once, so a corner that never came
    // up has to be caught here.
    ASSERT_EQ(picks.size(), 4u);
    for (const auto& [where, count] : picks) {
        SCOPED_TRACE(where);
        // 2500 expected; five standard deviations is about 217.
        EXPECT_NEAR(count, kDraws / 4, 220);
    }
}

TEST_F(BoardTest, SlotsInRangeGoByColumnOffsetThenRowOffsetAndSkipTheCentreAndTheEdge) {
    auto board = Layout({". . .", ". . .", ". . ."});
    std::vector<std::string> order;
    // From (0,1), column offset -1 is off the board. Offset 0 gives (0,0) and (0,2) with the
    // centre left out, and offset 1 gives the three cells of column 1.
    for (Slot* slot : board->GetSlotsInRange(GridPosition{0, 1}, 1)) order.push_back(At(slot));
    EXPECT_EQ(order, (std::vector<std::string>{"0,0", "0,2", "1,0", "1,1", "1,2"}));
    EXPECT_TRUE(board->GetSlotsInRange(GridPosition{1, 1}, 0).empty());
    // Range 2 spans a 5 by 5 square, but only the 8 neighbours of the centre lie on this 3 by 3
    // board.
    EXPECT_EQ(board->GetSlotsInRange(GridPosition{1, 1}, 2).size(), 8u);
}

TEST_F(BoardTest, PositionLookupsOffTheBoardAnswerNone) {
    auto board = Layout({". .", ". ."});
    // Starts non-null so that the check for null below shows the failed lookup cleared it.
    Slot* slot = reinterpret_cast<Slot*>(1);
    EXPECT_FALSE(board->TryGetSlot(GridPosition{2, 0}, slot));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(board->GetSlot(-1, 0), nullptr);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ((*board)[(GridPosition{1, 1})], board->GetSlot(1, 1));
    EXPECT_FALSE(board->PositionInBounds(GridPosition{0, 2}));
}

TEST_F(BoardTest, APlaceholderBoardHasOnlyLockedHiddenCellsThatAreNotEmpty) {
    Board board(2, 3);
    ASSERT_EQ(board.slots().size(), 6u);
    // The constructor takes rows, then columns, and fills the slots row by row: with 3 columns,
    // index 4 is row 1, column 1. Filling by columns would put (2,0) there.
    EXPECT_EQ(At(board.slots()[4].get()), "1,1");
    for (const auto& slot : board.slots()) {
        EXPECT_TRUE(slot->isHidden);
        EXPECT_TRUE(slot->isLocked());
        EXPECT_EQ(slot->itemDescriptionId, 0);
        // Not being empty is what keeps placeholders out of the search for free slots.
        EXPECT_FALSE(slot->isEmpty());
    }
}

TEST_F(BoardTest, TheCopyKeepsIdsAndLocksButNoItems) {
    auto board = Layout({"A1 L:A2 H:."});
    // An item is attached first; otherwise the null check on the copy would prove nothing.
    board->GetSlot(0, 0)->item = std::make_shared<BaseItem>(&content.Item(content.A(1)));
    const Board copy(*board);
    EXPECT_EQ(copy.GetSlot(0, 0)->itemDescriptionId, content.A(1));
    EXPECT_EQ(copy.GetSlot(0, 0)->item, nullptr);
    EXPECT_TRUE(copy.GetSlot(1, 0)->isLocked());
    EXPECT_TRUE(copy.GetSlot(2, 0)->isHidden);
    // The copy owns separate slots. BoardItem depends on this when it starts from its
    // description's board.
    EXPECT_NE(copy.GetSlot(0, 0), board->GetSlot(0, 0));
}

TEST_F(BoardTest, CountsAndListsOfOpenSlotsOfAnItem) {
    auto board = Layout({"A1 L:A1 A2", "H:A1 A1 A1"});
    const ItemDescription& a1 = content.Item(content.A(1));
    // The open A1 cells are (0,0), (1,1) and (2,1). The locked one at (1,0) and the hidden one at
    // (0,1) are not counted.
    EXPECT_EQ(board->CountAvailableSlots(a1), 3);
    std::vector<std::string> two;
    // The second argument caps the list, which follows slot order. A cap above the number of
    // matches, such as 9, simply returns them all.
    for (Slot* slot : board->GetSlots(a1, 2)) two.push_back(At(slot));
    EXPECT_EQ(two, (std::vector<std::string>{"0,0", "1,1"}));
    EXPECT_EQ(board->GetSlots(a1, 9).size(), 3u);
    const auto ids = board->GetItemIds();
    ASSERT_EQ(ids.size(), 2u);
    // The ids are indexed by row, then column, and include covered cells: ids[1][0] belongs to the
    // hidden A1.
    EXPECT_EQ(ids[0][2], content.A(2));
    EXPECT_EQ(ids[1][0], content.A(1));
    int visited = 0;
    board->RunBoard([&](Slot&) { ++visited; });
    EXPECT_EQ(visited, 6);
}

TEST_F(BoardTest, APairWithOneLockedTwinIsNoPair) {
    UniqueIdCreator::Reset();
    // A copied board has ids but no items, so this creates an item for each occupied cell and
    // stores its uid in the slot as well. Placeholders are not empty either, hence the separate
    // test for id 0.
    const auto bind = [&](Board& board) {
        for (const auto& slot : board.slots())
            if (!slot->isEmpty() && slot->itemDescriptionId != 0) {
                auto item = content.Item(slot->itemDescriptionId).CreateItem();
                slot->item = item;
                slot->itemUid = item->uid();
            }
    };
    auto locked = Layout({"A1 L:A1 . A5 A5"});
    bind(*locked);
    EXPECT_FALSE(locked->GetFirstMergeablePair().has_value()) << "top levels never merge";
    // Two pairs are possible: B1 at columns 0 and 5, and A1 at columns 2 and 4. The A1 cells are
    // closer together, but the search goes by the first member's place in slot order.
    auto open = Layout({"B1 L:A1 A1 H:B1 A1 B1"});
    bind(*open);
    const auto pair = open->GetFirstMergeablePair();
    // Stops the test here when there is no pair, before the optional is dereferenced.
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(At(pair->first), "0,0") << "B1 comes first in slot order";
    EXPECT_EQ(At(pair->second), "5,0") << "the hidden B1 is no candidate";
}

TEST_F(BoardTest, ShowingAndUnlockingRaiseTheirEventsInOrder) {
    auto board = Layout({"H:. H:A1 L:. H:."});
    std::vector<std::string> events;
    // Every slot gets both handlers, so an event raised by the wrong slot would show up in the
    // list too.
    for (const auto& slot : board->slots()) {
        slot->ShownEvent.Add([&](Slot& s) { events.push_back("shown " + At(&s)); });
        slot->LockedEvent.Add(
            [&](Slot& s) { events.push_back("locked " + At(&s) + (s.isLocked() ? " yes" : " no")); });
    }
    board->GetSlot(0, 0)->Show(true);
    EXPECT_EQ(events, (std::vector<std::string>{"shown 0,0", "locked 0,0 no"}))
        << "an empty shown slot unlocks";
    events.clear();
    board->GetSlot(1, 0)->Show(true);
    EXPECT_EQ(events, (std::vector<std::string>{"shown 1,0"}));
    EXPECT_TRUE(board->GetSlot(1, 0)->isLocked()) << "a shown slot with an item stays locked";
    events.clear();
    // A hidden slot refuses to unlock and raises nothing; it has to be shown first.
    Slot& hidden = *board->GetSlot(3, 0);
    EXPECT_FALSE(hidden.TryUnlock(true));
    EXPECT_TRUE(hidden.isLocked());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(board->GetSlot(2, 0)->TryUnlock(true));
    EXPECT_FALSE(board->GetSlot(2, 0)->TryUnlock(true)) << "already unlocked";
    EXPECT_FALSE(board->GetSlot(2, 0)->TryShow(true)) << "not hidden";
    // Four Try calls were made since the list was cleared, but only the one that changed a slot
    // left an event.
    EXPECT_EQ(events, (std::vector<std::string>{"locked 2,0 no"}));
}

TEST_F(BoardTest, RemovingAnItemRaisesChangedThenRemovedWithTheOldUid) {
    auto board = Layout({"A1"});
    Slot& slot = *board->GetSlot(0, 0);
    // A recognisable uid shows that the events carry the value from before the removal, although
    // the slot's own uid ends up 0.
    slot.itemUid = -7;
    // The repeated call is deliberate: a second subscription would make "board -7" appear twice.
    board->SetSlotListeners();
    board->SetSlotListeners();
    std::vector<std::string> events;
    slot.ItemChangedEvent.Add([&](Slot&, int uid) { events.push_back("changed " + std::to_string(uid)); });
    slot.ItemRemovedEvent.Add([&](Slot&, int uid) { events.push_back("removed " + std::to_string(uid)); });
    board->SlotItemChangedEvent.Add(
        [&](Slot&, int uid) { events.push_back("board " + std::to_string(uid)); });
    slot.RemoveItem();
    EXPECT_EQ(events, (std::vector<std::string>{"board -7", "changed -7", "removed -7"}))
        << "the board forwards each change once, however often its listeners were set";
    EXPECT_TRUE(slot.isEmpty());
    EXPECT_EQ(slot.itemUid, 0);
}

TEST_F(BoardTest, AHiddenSlotIsSavedLocked) {
    // The slot is created hidden with its lock argument false, yet its record comes out locked.
    Slot slot(GridPosition{2, 3}, false, true);
    const auto node = slot.ToSlotNode();
    EXPECT_TRUE(node->isLocked);
    EXPECT_TRUE(node->isHidden);
    EXPECT_EQ(node->xPosition, 2);
    EXPECT_EQ(node->yPosition, 3);
}

TEST_F(BoardTest, TheSlotFilterComparesItemLockReadingAndCurtain) {
    auto board = Layout({"A1 L:A1 H:A1"});
    struct Row {
        bool isLocked, isHidden;
        const char* matches;  // of the open, locked and hidden slots
    };
    // A hidden slot also reads as locked. Asking for hidden and locked therefore finds the third
    // slot, while hidden but not locked matches none.
    const std::vector<Row> rows = {
        {false, false, "100"}, {true, false, "010"}, {true, true, "001"}, {false, true, "000"}};
    for (const Row& row : rows) {
        SlotFilter filter;
        filter.itemDescription = &content.Item(content.A(1));
        filter.isLocked = row.isLocked;
        filter.isHidden = row.isHidden;
        std::string matches;
        for (const auto& slot : board->slots()) matches += filter.Match(*slot) ? '1' : '0';
        EXPECT_EQ(matches, row.matches) << "isLocked " << row.isLocked << ", isHidden " << row.isHidden;
    }
    SlotFilter other;
    other.itemDescription = &content.Item(content.A(2));
    EXPECT_FALSE(other.Match(*board->GetSlot(0, 0)));
}

TEST_F(BoardTest, DamagedSavedBoardsAreRepaired) {
    const auto node = [](int x, int y, int id) {
        auto slot = std::make_shared<SlotNode>();
        slot->xPosition = x;
        slot->yPosition = y;
        slot->itemDescriptionId = id;
        return slot;
    };
    struct Row {
        const char* what;
        int rows, columns;
        std::vector<std::shared_ptr<SlotNode>> slots;
        int expectedRows, expectedColumns;
        std::vector<int> expectedIds;  // row-major
    };
    // An invalid size in one dimension discards both, so 0 by 2 becomes 9 by 7. Records off the
    // board or null are dropped, the first record of a repeated cell wins, and cells left without
    // a record become placeholders. On the 2 by 2 board, the lone record at (1,1) lands at index 1
    // * 2 + 1 = 3.
    const std::vector<Row> rows = {
        {"rows 0: the default size, the slots that fit it kept", 0, 2, {node(0, 0, 30101)}, 9, 7, {30101}},
        {"too large", 2, 101, {}, 9, 7, {}},
        {"off the board",
         1,
         2,
         {node(0, 0, 30101), node(5, 0, 30102), node(1, -1, 30103), node(1, 0, 30104)},
         1,
         2,
         {30101, 30104}},
        {"repeated", 1, 2, {node(1, 0, 30101), node(1, 0, 30102), node(0, 0, 30103)}, 1, 2, {30103, 30101}},
        {"too few", 2, 2, {node(1, 1, 30101)}, 2, 2, {0, 0, 0, 30101}},
        {"a null entry", 1, 2, {nullptr, node(0, 0, 30101), node(1, 0, 30102)}, 1, 2, {30101, 30102}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardNode saved;
        saved.rows = row.rows;
        saved.columns = row.columns;
        saved.slots = row.slots;
        Board board;
        board.FromBoardNode(saved);
        EXPECT_EQ(board.rows(), row.expectedRows);
        EXPECT_EQ(board.columns(), row.expectedColumns);
        ASSERT_EQ(board.slots().size(), static_cast<std::size_t>(row.expectedRows * row.expectedColumns));
        for (std::size_t index = 0; index < board.slots().size(); ++index) {
            const Slot& slot = *board.slots()[index];
            // In these repaired boards the slots are in row-major order whatever the order of the
            // records, as the repeated case shows by listing column 1 first.
            EXPECT_EQ(slot.position.y * board.columns() + slot.position.x, static_cast<int>(index));
            // Cells past the end of the expected list must be placeholders, so a row names only
            // the ids that matter.
            const int expected = index < row.expectedIds.size() ? row.expectedIds[index] : 0;
            EXPECT_EQ(slot.itemDescriptionId, expected) << "at " << At(&slot);
            if (expected == 0) {
                EXPECT_TRUE(slot.isHidden && slot.isLocked()) << "a placeholder at " << At(&slot);
            }
        }
    }
}

TEST_F(BoardTest, ASoundSavedBoardKeepsTheRecordsOrder) {
    BoardNode saved;
    saved.rows = 1;
    saved.columns = 2;
    // Column 1 is written before column 0. The record is complete and valid, so it is not sorted:
    // an index into slots() is then no guide to a cell's position.
    for (int x : {1, 0}) {
        auto slot = std::make_shared<SlotNode>();
        slot->xPosition = x;
        slot->itemDescriptionId = kEmpty;
        saved.slots.push_back(slot);
    }
    Board board;
    board.FromBoardNode(saved);
    EXPECT_EQ(At(board.slots()[0].get()), "1,0");
    // Saving keeps the same order, so loading and saving again does not shuffle the record.
    EXPECT_EQ(board.ToBoardNode()->slots[0]->xPosition, 1);
}

}  // namespace
