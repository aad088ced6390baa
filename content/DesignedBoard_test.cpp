// The main board of the built-in bundle, shown for commands over both player models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/commands/BoardEvents.h"
#include "board/model/BoardItemDescription.h"
#include "board/model/BoardItemNode.h"
#include "board/testing/BoardScene.h"
#include "content/ContentRegistration.h"
#include "content/testing/BundleDatabase.h"
#include "content/testing/CheckedBundle.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

using namespace Halvorn;

constexpr int kMainBoard = ItemIdConstants::MAIN_BOARD_ID;
// Two of these merge into 30302, the wax block that the pocket test looks for.
constexpr int kWaxFlake = 30301;
constexpr int kClayBall = 30202;

// The bundle's description database, both player models over it and the main board shown.
struct DesignedBoard : ::testing::Test {
    content_testing::BundleDatabase bundle{OSTREL_BUNDLE_DIR};
    Descriptions::DescriptionDatabase* database = &bundle.database();
    std::unique_ptr<CommandWorld> world;
    std::unique_ptr<ScopedHeldDescriptions> held;
    std::unique_ptr<BoardScene> scene;

    // Each step needs the ones before it: the scene is built from the world and the board's
    // description. If the bundle is not ready the pointers stay null, and TearDown can still reset
    // them.
    void SetUp() override {
        ASSERT_TRUE(bundle.ready());
        world = std::make_unique<CommandWorld>(database);
        held = std::make_unique<ScopedHeldDescriptions>(*database);
        scene = std::make_unique<BoardScene>(*world, *MainBoard());
    }
    // Takes things down in the reverse order of SetUp, so the scene goes while the world it was
    // built on still exists.
    void TearDown() override {
        scene.reset();
        held.reset();
        world.reset();
    }

    const BoardItemDescription* MainBoard() {
        return database->FindDescription<BoardItemDescription>(kMainBoard);
    }

    // A test listener in place of the show-nearby behaviour of the slot views.
    void RevealAroundUnlockedSlots() {
        for (const auto& slot : scene->board().slots())
            slot->LockedEvent.Add([this](Slot& unlocked) {
                if (!unlocked.isLocked())
                    scene->Command<ShowNearbySlotsCommand>().Run(
                        scene->view(unlocked.position.x, unlocked.position.y), nullptr, nullptr);
            });
    }
    // Success is known only through the callback, which has to run before Run returns: the flag is
    // a local variable and is checked at once.
    void Create(int x, int y, int id) {
        bool made = false;
        scene->Command<CreateSlotItemCommand>().Run(
            &scene->slot(x, y), id, [&] { made = true; }, nullptr);
        ASSERT_TRUE(made) << id;
    }
};

TEST_F(DesignedBoard, IsLaidOutAsDesignedWithOneItemPerNonEmptySlot) {
    ASSERT_NE(MainBoard(), nullptr);
    EXPECT_EQ(MainBoard()->boardType, BoardType::Regular);
    EXPECT_EQ(MainBoard()->itemsLock.id(), 20001);
    EXPECT_EQ(MainBoard()->curtain.id(), 20002);
    const Board& board = scene->board();
    ASSERT_EQ(board.rows(), 9);
    ASSERT_EQ(board.columns(), 7);
    int free = 0;
    int items = 0;
    for (const auto& slot : board.slots()) {
        const int y = slot->position.y;
        // Rows 0 to 3 are hidden and rows 0 to 4 locked, so row 4 can be seen but not used, and
        // rows 5 to 8 are open from the start.
        EXPECT_EQ(slot->isHidden, y <= 3) << "(" << slot->position.x << "," << y << ")";
        EXPECT_EQ(slot->isLocked(), y <= 4) << "(" << slot->position.x << "," << y << ")";
        if (y >= 5 && slot->isEmpty())
            ++free;
        if (!slot->isEmpty()) {
            ++items;
            ASSERT_NE(slot->item, nullptr);
        }
    }
    // The open rows hold 4 x 7 = 28 slots; 23 are free, so 5 carry an item.
    EXPECT_EQ(free, 23);
    // The hidden rows have 28 slots less the empty pocket, which is 27; row 4 adds 7 and the open
    // rows 5. With the 23 free slots and the pocket this makes up all 63.
    EXPECT_EQ(items, 27 + 7 + 5);
    EXPECT_TRUE(scene->slot(3, 2).isEmpty()) << "the fog pocket";
    // An empty text means that the two player models and the view scene have nothing to report
    // against each other.
    EXPECT_EQ(scene->Disagreements(), "");
}

TEST_F(DesignedBoard, TheSavedBoardRebuildsEqual) {
    const auto serializer = Serialization::Json::JsonNodeSerializer::CreateDefault();
    const std::string saveText = serializer->Serialize(&world->save());
    std::unique_ptr<LocalUserNode> readBack = serializer->Deserialize<LocalUserNode>(saveText);
    ASSERT_TRUE(readBack);
    // Comparing the texts covers whatever the serializer writes, without naming each field here.
    EXPECT_EQ(serializer->Serialize(readBack.get()), saveText);
    auto node = std::dynamic_pointer_cast<BoardItemNode>(
        LocalUserNodeExtensions::FindItemByUid(*readBack, scene->boardItem->uid()));
    ASSERT_TRUE(node);
    // Starts from the description alone and takes its state from the saved node, so nothing of the
    // live board can help it match.
    BoardItem rebuilt(MainBoard());
    rebuilt.ReadItemNode(*node);
    EXPECT_EQ(serializer->Serialize(rebuilt.board().ToBoardNode().get()), scene->LiveBoardText());
    // These two belong to the board item and not to its board, so the text comparison above does
    // not cover them.
    EXPECT_EQ(rebuilt.regularOrderCapacity, 1);
    EXPECT_EQ(rebuilt.starOrderCount, 3);
}

TEST_F(DesignedBoard, FreeingTheWaxFlakeRevealsTheEmptyPocketWhichRevealsRowOneAtOnce) {
    RevealAroundUnlockedSlots();
    // Free (3,3): a clay ball merged onto the locked one at (3,4) reveals row 3 around it.
    Create(3, 5, kClayBall);
    // The target may be locked: merging onto it frees the slot. That raises the event which
    // reveals (3,3).
    scene->Drop(3, 5, 3, 4);
    EXPECT_FALSE(scene->slot(3, 4).isLocked());
    EXPECT_FALSE(scene->slot(3, 3).isHidden);
    EXPECT_TRUE(scene->slot(3, 3).isLocked()) << "a revealed item stays locked";
    // The chain stops here: (3,3) was revealed but is still locked, so it reveals nothing further.
    EXPECT_TRUE(scene->slot(3, 2).isHidden);

    Create(3, 5, kWaxFlake);
    // Frees (3,3), which reveals (3,2). That slot is empty, so it unlocks too and reveals its own
    // neighbours in row 1.
    scene->Drop(3, 5, 3, 3);
    EXPECT_EQ(scene->slot(3, 3).itemDescriptionId, 30302) << "a wax block";
    EXPECT_FALSE(scene->slot(3, 3).isLocked());
    EXPECT_FALSE(scene->slot(3, 2).isHidden);
    EXPECT_FALSE(scene->slot(3, 2).isLocked()) << "the empty pocket unlocks as it is revealed";
    // Columns 2 to 4 are those within one step of the pocket's column 3, diagonals included.
    // Column 1 is two steps away, so (1,1) stays hidden.
    for (int x = 2; x <= 4; ++x) {
        EXPECT_FALSE(scene->slot(x, 1).isHidden) << "row 1 at " << x;
        EXPECT_TRUE(scene->slot(x, 1).isLocked()) << "row 1 at " << x;
    }
    EXPECT_TRUE(scene->slot(1, 1).isHidden);
    EXPECT_EQ(scene->Disagreements(), "");
}

TEST_F(DesignedBoard, FiveHundredSeededGesturesKeepBothModelsTogether) {
    // Two generators with fixed seeds: one serves random draws made inside the commands, the other
    // picks the gestures. Draws in a command therefore do not shift the picks, and a failing run
    // can be repeated.
    engine::ScopedRandomSource seeded(std::make_shared<engine::SeededRandom>(4242));
    engine::SeededRandom pick(99);
    RevealAroundUnlockedSlots();
    UndoSellSlotItemCommand::SoldItems sold;
    // Sales are collected from the event, so the list holds what was really sold and not each
    // attempt to sell.
    world->eventBus.Subscribe<ItemSoldEventArgs>(EventHandler<ItemSoldEventArgs>(
        [&](engine::Object*, const ItemSoldEventArgs& e) { sold.push_back(e.item); }));
    const std::vector<int> drops = {30101, 30102, 30201, 30202, 30301, 30302, 30401, 30601};
    // The upper bound of Range is excluded, so this gives columns 0 to 6 and rows 0 to 8, hidden
    // and locked slots included.
    const auto anySlot = [&]() -> Slot& { return scene->slot(pick.Range(0, 7), pick.Range(0, 9)); };
    // Tries up to 50 random slots for an item that can be moved. Null means that none was hit; the
    // gesture is then skipped but still counts towards the 500.
    const auto openItem = [&]() -> Slot* {
        for (int tries = 0; tries < 50; ++tries) {
            Slot& slot = anySlot();
            if (!slot.isEmpty() && !slot.isLocked())
                return &slot;
        }
        return nullptr;
    };
    int merges = 0;
    world->eventBus.Subscribe<ItemsMergedEventArgs>(
        EventHandler<ItemsMergedEventArgs>([&](engine::Object*, const ItemsMergedEventArgs&) { ++merges; }));
    for (int gesture = 0; gesture < 500; ++gesture) {
        // Of the six values, 0 and 1 drop, 2 makes an outcome, 3 sells, and 4 and 5 undo.
        const int kind = pick.Range(0, 6);
        std::string what;
        if (kind <= 1) {
            Slot* from = openItem();
            if (!from)
                continue;
            // Half the merges aim at a twin, so merges happen often.
            Slot* to = &anySlot();
            // Takes the first other slot with the same item that is not hidden; it may be locked,
            // as such a merge frees it. Without a twin the random target stays.
            if (kind == 0)
                for (const auto& slot : scene->board().slots())
                    if (slot.get() != from && slot->itemDescriptionId == from->itemDescriptionId &&
                        !slot->isHidden) {
                        to = slot.get();
                        break;
                    }
            what = "drop " + std::to_string(from->position.x) + "," + std::to_string(from->position.y) +
                   " on " + std::to_string(to->position.x) + "," + std::to_string(to->position.y);
            scene->Drop(from->position.x, from->position.y, to->position.x, to->position.y);
        } else if (kind == 2) {
            Slot& source = anySlot();
            what = "drop outcome";
            scene->Command<DropOutcomeCommand>().Run(&source,
                                                     {drops[static_cast<std::size_t>(pick.Range(0, 8))]},
                                                     pick.Range(-1, 3), nullptr, nullptr);
        } else if (kind == 3) {
            Slot* slot = openItem();
            if (!slot)
                continue;
            what = "sell";
            scene->Command<SellSlotItemCommand>().Run(slot, nullptr, nullptr);
        } else {
            what = "undo";
            // The list may still be empty and the slot already taken, so undos that cannot succeed
            // are tried as well.
            scene->Command<UndoSellSlotItemCommand>().Run(&anySlot(), sold, nullptr, nullptr);
        }
        // Checked after each gesture and fatal, so the message names the first one that parted the
        // models and not a later effect.
        ASSERT_EQ(scene->Disagreements(), "") << "after gesture " << gesture << ": " << what;
    }
    // Guards against a run in which the models agree because little happened. About one gesture in
    // six, some 83 of 500, looks for a twin.
    EXPECT_GT(merges, 20);
}

TEST(FamilyChains, TheContentCheckRefusesAChainThatDoesNotEndAtTheEmptyFamily) {
    content_testing::CheckedBundle bundle;
    // Adds a family with no items of its own. An empty next leaves the field out altogether, which
    // is how a chain stops.
    const auto family = [&](int id, const std::string& next) {
        bundle.Add(id, "BalanceData/Families/F" + std::to_string(id), "MergeableFamilyItemDescription",
                   ",\"siblingItems\":[]" + (next.empty() ? "" : ",\"nextFamily\":" + next));
    };
    // 40000 is the proper end and 40001 leads straight to it, so neither may be reported. The
    // others fail in turn: 40002 stops early, 40003 and 40004 point at each other, and 40005 names
    // a plain item.
    family(40000, "");
    family(40001, "40000");
    family(40002, "");
    family(40003, "40004");
    family(40004, "40003");
    family(40005, "20000");
    bundle.Add(20000, "BalanceData/Items/Empty", "ItemDescription", "");
    std::vector<std::string> chains;
    for (const std::string& problem : bundle.Problems())
        if (problem.find("family chain") != std::string::npos)
            chains.push_back(problem);
    // The whole list is compared, so a missing report, an extra one or a changed order fails. Both
    // members of the loop are reported, each from its own start.
    EXPECT_EQ(
        chains,
        (std::vector<std::string>{
            "BalanceData/Families/F40002: the family chain of 40002 stops at 40002 without ending at 40000",
            "BalanceData/Families/F40003: the family chain of 40003 comes back to 40003 and never ends at "
            "40000",
            "BalanceData/Families/F40004: the family chain of 40004 comes back to 40004 and never ends at "
            "40000",
            "BalanceData/Families/F40005: the family chain of 40005 names 20000, which is no merge family, "
            "and never ends at 40000",
        }));
}

}  // namespace
