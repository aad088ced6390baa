// The board commands on both player models: after every successful command the two models agree
// and the saved board equals the live one; a refused command changes neither.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/commands/BoardEvents.h"
#include "board/commands/BoardFeatureCommands.h"
#include "board/commands/CreateBoardItemCommand.h"
#include "board/model/BoardItemNode.h"
#include "board/testing/BoardScene.h"
#include "board/testing/TestBoardContent.h"
#include "board/views/MergeableBehaviour.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "foundation/events/EventBus.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// The id an empty slot carries; commands must not treat it as an item to create.
constexpr int kEmpty = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;

// Member order matters: held and content are built from world.descriptions, and scene is declared
// last so that it is destroyed before the world it runs on. scene stays null until a test calls
// Show.
struct BoardCommandsTest : ::testing::Test {
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    std::unique_ptr<BoardScene> scene;

    // Each string is one row of cells: a letter and level name an item, "L:" locks the slot, "H:"
    // hides it and "." leaves it empty. Slots are then addressed column first, so slot(1, 0) is
    // the second cell of the top row.
    BoardScene& Show(const std::vector<std::string>& rows) {
        scene = std::make_unique<BoardScene>(world, content.AddBoard(rows));
        return *scene;
    }
    int Coins() { return world.live().GetItemCount(*content.coins); }
    // Counts the player's items of one description in the live model, whether or not they lie on
    // the board. That is how tests tell an item taken off a slot from one that is gone.
    int Held(int id) { return static_cast<int>(world.live().FindItems(id).size()); }
    // Prints the board row by row with ids cut to their last three digits: A3 is 30103 and shows
    // as 103, B1 shows as 201. Each cell ends with a space, so expected strings do too.
    std::string Ids() const {
        std::string ids;
        for (const auto& slot : scene->board().slots())
            ids +=
                (slot->isEmpty() ? std::string(".") : std::to_string(slot->itemDescriptionId % 1000)) + " ";
        return ids;
    }
    // Everything a refused command must leave as it was.
    std::string State() {
        // Item counts are included because a command could leave both boards alone and still add
        // or lose an item or coins.
        return scene->LiveBoardText() + "|" + scene->SavedBoardText() + "|" +
               Describe(CountsByDescription(world.live())) + "|" +
               Describe(CountsByDescription(world.save()));
    }
};

#define EXPECT_MODELS_AGREE() EXPECT_EQ(scene->Disagreements(), "")

TEST_F(BoardCommandsTest, TheStartingBoardIsCreatedWithOneItemPerNonEmptySlot) {
    Show({"A1 L:A2 H:B1", ". 0 ."});
    EXPECT_MODELS_AGREE();
    // Locked and hidden slots hold real items, so all three count as the player's.
    EXPECT_EQ(Held(content.A(1)) + Held(content.A(2)) + Held(content.B(1)), 3);
    EXPECT_EQ(scene->slot(1, 0).item->itemDescription()->Id(), content.A(2));
    EXPECT_TRUE(scene->display->isReady());
    // Two rows of three cells: cells without an item get a display as well.
    EXPECT_EQ(scene->display->GetSlotDisplays().size(), 6u);
}

// Four commands that differ in what becomes of the old item: create and clear leave it with the
// player, while destroy and replace remove it. Held tells the two kinds apart, since the slot
// looks the same either way.
TEST_F(BoardCommandsTest, SlotItemCommandsSucceedOnOpenSlots) {
    Show({"A1 A2 A3 ."});
    bool succeeded = false;
    const auto success = [&] { succeeded = true; };
    scene->Command<CreateSlotItemCommand>().Run(&scene->slot(0, 0), content.B(1), success, nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(Held(content.A(1)), 1) << "the replaced item stays with the player";
    EXPECT_EQ(scene->slot(0, 0).itemDescriptionId, content.B(1));

    // Reset before each command, so a success left over from the previous one cannot pass for this
    // one.
    succeeded = false;
    scene->Command<DestroySlotItemCommand>().Run(&scene->slot(1, 0), success, nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(Held(content.A(2)), 0);

    succeeded = false;
    scene->Command<ReplaceSlotItemCommand>().Run(&scene->slot(2, 0), content.B(2), success, nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(Held(content.A(3)), 0);
    EXPECT_EQ(Held(content.B(2)), 1);

    succeeded = false;
    scene->Command<ClearSlotItemCommand>().Run(&scene->slot(2, 0), success, nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_MODELS_AGREE();
    EXPECT_TRUE(scene->slot(2, 0).isEmpty());
    EXPECT_EQ(Held(content.B(2)), 1) << "a cleared item stays with the player";
}

// The columns are the cases: 0 empty, 1 locked, 2 hidden, 3 open with an item. Every refusal must
// call the failure callback and leave State as it was.
TEST_F(BoardCommandsTest, RefusedSlotItemCommandsChangeNeitherModel) {
    Show({". L:A1 H:A2 A3"});
    struct Row {
        std::string what;
        std::function<void(BoardScene&, ValidationCommand::Action)> run;
    };
    const std::vector<Row> rows = {
        {"create the empty item",
         [&](BoardScene& s, auto fail) {
             // Column 3 is open, so the slot is no ground for refusal; the empty id is.
             s.Command<CreateSlotItemCommand>().Run(&s.slot(3, 0), kEmpty, nullptr, fail);
         }},
        {"create an unknown id",
         [&](BoardScene& s, auto fail) {
             s.Command<CreateSlotItemCommand>().Run(&s.slot(0, 0), 777, nullptr, fail);
         }},
    };
    std::vector<Row> all = rows;
    // Three commands on three unusable slots add nine rows; with the two above and the replace
    // below, twelve run in all.
    for (int x : {0, 1, 2}) {
        const std::string where = x == 0 ? "empty" : x == 1 ? "locked" : "hidden";
        all.push_back({"destroy on the " + where + " slot", [x](BoardScene& s, auto fail) {
                           // x is captured by value because the row runs after this loop has
                           // ended.
                           s.Command<DestroySlotItemCommand>().Run(&s.slot(x, 0), nullptr, fail);
                       }});
        all.push_back({"clear on the " + where + " slot", [x](BoardScene& s, auto fail) {
                           s.Command<ClearSlotItemCommand>().Run(&s.slot(x, 0), nullptr, fail);
                       }});
        all.push_back({"sell on the " + where + " slot", [x](BoardScene& s, auto fail) {
                           s.Command<SellSlotItemCommand>().Run(&s.slot(x, 0), nullptr, fail);
                       }});
    }
    all.push_back({"replace on the empty slot", [](BoardScene& s, auto fail) {
                       s.Command<ReplaceSlotItemCommand>().Run(&s.slot(0, 0), TestBoardContent::B(1), nullptr,
                                                               fail);
                   }});
    for (const Row& row : all) {
        SCOPED_TRACE(row.what);
        // Taken anew for each row, since all rows share one scene; a row that did change something
        // is then not blamed on the next.
        const std::string before = State();
        bool failed = false;
        row.run(*scene, [&] { failed = true; });
        EXPECT_TRUE(failed);
        EXPECT_EQ(State(), before);
    }
}

// Covers both ends of the level range: A5 twins have no next level, so a drop only swaps them,
// while A2 twins become one A3.
TEST_F(BoardCommandsTest, MergingTwinsMakesTheNextLevelOnTheTarget) {
    Show({"A2 A2 A5 A5"});
    std::vector<int> merged;
    world.eventBus.Subscribe<ItemsMergedEventArgs>(EventHandler<ItemsMergedEventArgs>(
        [&](engine::Object*, const ItemsMergedEventArgs& e) { merged.push_back(e.itemDescription->Id()); }));

    // Top levels never merge: on a full board the drop's move makes the two items change places.
    const int draggedUid = scene->slot(3, 0).itemUid;
    // The uids are noted first because both items are A5; only the uid shows that they really
    // changed places.
    const int targetUid = scene->slot(2, 0).itemUid;
    // Drop takes the origin first and the target second, so column 3 is dragged onto column 2.
    scene->Drop(3, 0, 2, 0);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(scene->slot(2, 0).itemUid, draggedUid);
    EXPECT_EQ(scene->slot(3, 0).itemUid, targetUid);
    EXPECT_TRUE(merged.empty());

    bool onMerged = false;
    MergeableBehaviour* target = nullptr;
    // Fills target through its reference parameter; the assertion stops the test before a null
    // target could be used.
    ASSERT_TRUE(MergeItemsCommand::HasMergeBehaviour(scene->view(0, 0), target));
    target->OnMerged.Add([&] { onMerged = true; });
    // Column 1 is dropped on column 0, so the A3 appears in column 0 and column 1 is left empty.
    scene->Drop(1, 0, 0, 0);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(Ids(), "103 . 105 105 ");
    // The event reports the item made, not the twins used up, and the A5 swap above has added
    // nothing.
    EXPECT_EQ(merged, std::vector<int>{content.A(3)});
    EXPECT_TRUE(onMerged);
    EXPECT_EQ(Held(content.A(2)), 0);
}

TEST_F(BoardCommandsTest, AMergeOntoALockedTwinUnlocksItAndOntoAHiddenOneNever) {
    Show({"L:A1 A1 H:A1 A1"});
    int locked = 0;
    // Counts the event as well as checking the flag: one unlock must be announced exactly once.
    scene->slot(0, 0).LockedEvent.Add([&](Slot&) { ++locked; });
    scene->Drop(1, 0, 0, 0);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(Ids(), "102 . 101 101 ");
    EXPECT_FALSE(scene->slot(0, 0).isLocked());
    EXPECT_EQ(locked, 1);

    const std::string before = State();
    bool failed = false;
    // Run takes the target view first and the dragged view second, the reverse of Drop. Going to
    // the command directly shows that it refuses the hidden target by itself.
    scene->Command<MergeItemsCommand>().Run(scene->view(2, 0), scene->view(3, 0), nullptr,
                                            [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(State(), before);
}

// An item has the same description as itself and would pass for its own twin, so the command must
// compare slots too. It is tried directly for the refusal and through a drop for the whole
// gesture.
TEST_F(BoardCommandsTest, ADropOnItsOwnSlotDoesNothing) {
    Show({"A1 A1"});
    const std::string before = State();
    bool failed = false;
    scene->Command<MergeItemsCommand>().Run(scene->view(0, 0), scene->view(0, 0), nullptr,
                                            [&] { failed = true; });
    EXPECT_TRUE(failed);
    scene->Drop(0, 0, 0, 0);
    EXPECT_EQ(State(), before);
    EXPECT_MODELS_AGREE();
}

// The locked target cannot give way, so the dragged A2 lands beside it. It starts at column 4, two
// cells from the target at column 2, while columns 1 and 3 are each one cell away. The test fixes
// no random source and accepts either.
TEST_F(BoardCommandsTest, AMoveOntoALockedSlotGoesToTheNearestFreeSlotWithinReach) {
    Show({"A1 . L:A3 . A2"});
    scene->Drop(4, 0, 2, 0);
    EXPECT_MODELS_AGREE();
    // Both free cells are one from the target, within the origin's reach of two.
    EXPECT_TRUE(Ids() == "101 . 103 102 . " || Ids() == "101 102 103 . . ") << Ids();
    EXPECT_TRUE(scene->slot(2, 0).isLocked());
}

// A property check over many moves: the displaced item may land no farther from the target than
// the dragged one started. That is always possible, because the dragged item leaves its own cell
// free at just that distance.
TEST_F(BoardCommandsTest, ADisplacedItemIsNeverFartherFromTheTargetThanTheOrigin) {
    engine::ScopedRandomSource seeded(std::make_shared<engine::SeededRandom>(7));
    Show({"A1 B1 A1 B1 A1", "B1 . B1 . B1", "A1 B1 A1 B1 A1", "B1 . B1 . B1", "A1 B1 . B1 A1"});
    // A generator apart from the scoped one, so the chosen positions do not depend on how many
    // random numbers the commands draw.
    engine::SeededRandom picks(11);
    // The board is 5 by 5, so coordinates run from 0 to 4. Moves pile up on one board, and later
    // rounds therefore start from layouts that earlier ones produced.
    for (int move = 0; move < 200; ++move) {
        const GridPosition from{picks.Range(0, 5), picks.Range(0, 5)};
        const GridPosition to{picks.Range(0, 5), picks.Range(0, 5)};
        Slot& target = scene->slot(to.x, to.y);
        // These rounds displace nothing: one of the cells is empty, both are the same, or the two
        // items are alike and belong to a merge. Fewer than 200 moves are therefore run.
        if (scene->slot(from.x, from.y).isEmpty() || target.isEmpty() || from == to ||
            target.itemDescriptionId == scene->slot(from.x, from.y).itemDescriptionId)
            continue;
        // The board is full of A1 and B1 copies, so only the uid can find the displaced item
        // again.
        const int displacedUid = target.itemUid;
        scene->Command<MoveItemsCommand>().Run(scene->view(to.x, to.y), scene->view(from.x, from.y), nullptr,
                                               nullptr);
        Slot* landed = nullptr;
        for (const auto& slot : scene->board().slots())
            if (slot->itemUid == displacedUid)
                landed = slot.get();
        ASSERT_NE(landed, nullptr);
        // With the origin three cells from the target, for example, the displaced item may land at
        // distance 0 to 3.
        EXPECT_LE(landed->GetDistanceTo(to), from.DistanceTo(to));
        EXPECT_MODELS_AGREE();
    }
}

TEST_F(BoardCommandsTest, AMergeDropOfThreeItemsOnTwoFreeSlotsPlacesTwoAndTheMergeStays) {
    // The outcome belongs to the level being merged, A2, and not to the A3 it becomes. Its single
    // entry drops three B1.
    content.Mergeable(content.A(2))
        .SetOutcomes({std::make_shared<Outcome>(std::vector<DescriptionRef<ItemDescription>>(
                                                    3, DescriptionRef<ItemDescription>::ById(content.B(1))),
                                                100.0f)});
    // One cell is free at the start and the merge frees column 1, which makes two places for three
    // items.
    Show({"A2 A2 . A5 A5 A4"});
    // The outcome roll, then one pick per ring (each of these rings has a single free cell).
    auto scripted = std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0.5, 0, 0, 0, 0});
    // Installed after Show, so the five scripted values are left for the merge.
    engine::ScopedRandomSource source(scripted);
    bool succeeded = false;
    scene->Command<MergeItemsCommand>().Run(
        scene->view(0, 0), scene->view(1, 0), [&] { succeeded = true; }, nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_MODELS_AGREE();
    // Columns 1 and 2 took a B1 each; the third had no place, and the merge still counts as a
    // success.
    EXPECT_EQ(Ids(), "103 201 201 105 105 104 ");
    // Command gives back the same object that the merge used, so the result of its last run can be
    // read here.
    EXPECT_EQ(scene->Command<DropOutcomeCommand>().droppedItems.size(), 2u);
}

// The empty id takes no cell, so five ids fill four. Around the corner (0,0) lie one cell at
// distance 0 and three at distance 1, diagonal included, which the four items fill exactly.
TEST_F(BoardCommandsTest, DropOutcomesFillRingByRingAndSkipTheEmptyId) {
    Show({". . . . .", ". . . . ."});
    std::vector<std::string> filled;
    scene->Command<DropOutcomeCommand>().Run(
        GridPosition{0, 0}, {content.B(1), kEmpty, content.B(2), content.B(3), content.A(1)}, -1,
        [&](const std::vector<Slot*>& slots) {
            for (Slot* slot : slots)
                filled.push_back(std::to_string(slot->GetDistanceTo(GridPosition{0, 0})));
        },
        nullptr);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(filled, (std::vector<std::string>{"0", "1", "1", "1"}));
    bool failed = false;
    // The 1 is the reach. Cells (3,0), (4,0), (3,1) and (4,1) are within it and untouched by the
    // first drop, so four of the seven items are placed before the command fails.
    scene->Command<DropOutcomeCommand>().Run(GridPosition{4, 1}, std::vector<int>(7, content.B(1)), 1,
                                             nullptr, [&] { failed = true; });
    EXPECT_TRUE(failed) << "only four cells are free within one of (4,1)";
    // One B1 comes from the first drop and four from the failed one. A refusal here is not a
    // rollback, and both models must still agree on the partial result.
    EXPECT_EQ(Held(content.B(1)), 1 + 4) << "the items placed before the board ran out stay";
    EXPECT_MODELS_AGREE();
}

// Here an item's value equals its level: A5, A2 and A3 pay 5, 2 and 3, which makes 10 coins.
// Undoing A3 and then A2 takes back 3 and 2 and leaves 5.
TEST_F(BoardCommandsTest, SellingPaysTheValueAndUndoingTakesItBackLastSaleFirst) {
    Show({"A5 A2 A3 ."});
    std::vector<std::string> sold;
    world.eventBus.Subscribe<ItemSoldEventArgs>(
        EventHandler<ItemSoldEventArgs>([&](engine::Object*, const ItemSoldEventArgs& e) {
            // Written as column, description id and coins paid, so "0:30105:5" is the A5 from
            // column 0 sold for 5.
            sold.push_back(std::to_string(e.slot->position.x) + ":" +
                           std::to_string(e.itemDescription()->Id()) + ":" + std::to_string(e.reward->count));
        }));
    // Plays the part of the undo control's list: the sold event fills it and the undo command
    // works on it directly.
    UndoSellSlotItemCommand::SoldItems itemsSold;
    world.eventBus.Subscribe<ItemSoldEventArgs>(EventHandler<ItemSoldEventArgs>(
        [&](engine::Object*, const ItemSoldEventArgs& e) { itemsSold.push_back(e.item); }));
    scene->Command<SellSlotItemCommand>().Run(&scene->slot(0, 0), nullptr, nullptr);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Held(content.A(5)), 0);
    EXPECT_TRUE(scene->slot(0, 0).isEmpty());
    EXPECT_EQ(sold, std::vector<std::string>{"0:30105:5"});

    scene->Command<SellSlotItemCommand>().Run(&scene->slot(1, 0), nullptr, nullptr);
    scene->Command<SellSlotItemCommand>().Run(&scene->slot(2, 0), nullptr, nullptr);
    EXPECT_EQ(Coins(), 10);
    std::vector<int> back;
    const auto undo = [&] {
        scene->Command<UndoSellSlotItemCommand>().Run(
            &scene->slot(3, 0), itemsSold,
            [&](BaseItem* item) { back.push_back(item->itemDescription()->Id()); }, nullptr);
    };
    undo();
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(scene->slot(3, 0).itemDescriptionId, content.A(3)) << "the undo control's own slot is free";
    // Column 3 now holds the A3, and columns 0 to 2 are free. The nearest to the control is column
    // 2, so the A2 goes there and not back to column 1.
    undo();
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(back, (std::vector<int>{content.A(3), content.A(2)}));
    EXPECT_EQ(scene->slot(2, 0).itemDescriptionId, content.A(2)) << "the nearest free slot";
    EXPECT_EQ(Coins(), 5);
    // Each successful undo removed its own entry, so only the A5 sale is left to undo.
    EXPECT_EQ(itemsSold.size(), 1u);
}

TEST_F(BoardCommandsTest, AnUndoIsRefusedOnceTheValueIsSpentAndWithNothingSold) {
    Show({"A5 ."});
    UndoSellSlotItemCommand::SoldItems itemsSold;
    world.eventBus.Subscribe<ItemSoldEventArgs>(EventHandler<ItemSoldEventArgs>(
        [&](engine::Object*, const ItemSoldEventArgs& e) { itemsSold.push_back(e.item); }));
    scene->Command<SellSlotItemCommand>().Run(&scene->slot(0, 0), nullptr, nullptr);
    // Spent on both models, for a spend on one alone would make them differ before the undo is
    // even tried. Of the 5 coins 2 are left, too few to pay back the A5.
    ASSERT_TRUE(world.live().TryRemoveItem(*content.coins, 3, false));
    ASSERT_TRUE(LocalUserNodeExtensions::TryRemoveItem(world.save(), *content.coins, 3, false));
    const std::string before = State();
    bool failed = false;
    scene->Command<UndoSellSlotItemCommand>().Run(&scene->slot(1, 0), itemsSold, nullptr,
                                                  [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(itemsSold.size(), 1u) << "the item stays on the undo stack";

    // An empty list is refused as well, without touching either model.
    UndoSellSlotItemCommand::SoldItems none;
    failed = false;
    scene->Command<UndoSellSlotItemCommand>().Run(&scene->slot(1, 0), none, nullptr, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(State(), before);
}

// The player has 8 coins, the cap is 10 and the sale is worth 5. Both models must stop at 10, a
// gain of 2, instead of one reaching 13.
TEST_F(BoardCommandsTest, ASaleIntoACappedResourceGainsTheSameOnBothModels) {
    // The lookup returns a const component, so the cast is needed to set a cap for this test. It
    // is set before any coins are given.
    const_cast<StackableComponentDescription*>(
        content.coins->FindComponentDescription<StackableComponentDescription>())
        ->maxCount = 10;
    Show({"A5 ."});
    world.Give(*content.coins, 8);
    scene->Command<SellSlotItemCommand>().Run(&scene->slot(0, 0), nullptr, nullptr);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(world.save(), *content.coins), 10);
    EXPECT_MODELS_AGREE();
}

// The merge at the bottom left unlocks its slot and sets off the reveal. Empty hidden slots open
// fully, while those with an item lose the curtain but keep their lock.
TEST_F(BoardCommandsTest, UnlockingRevealsHiddenNeighboursTwoDeepAndRevealedItemsStayLocked) {
    Show({"H:A3 H:. H:.", "H:. H:A2 .", "L:A1 A1 ."});
    // Wires every slot as ShowNearbySlotsBehaviour would, so a slot opened by the reveal can run
    // the command in turn. The handlers must be in place before the drop, which raises the first
    // event.
    for (const auto& slot : scene->board().slots())
        slot->LockedEvent.Add([this](Slot& unlocked) {
            if (!unlocked.isLocked())
                scene->Command<ShowNearbySlotsCommand>().Run(
                    scene->view(unlocked.position.x, unlocked.position.y), nullptr, nullptr);
        });
    scene->Drop(1, 2, 0, 2);
    EXPECT_MODELS_AGREE();
    const auto flags = [&] {
        std::string text;
        // Hidden is tested first, so a slot that is both hidden and locked prints as H.
        for (const auto& slot : scene->board().slots())
            text += slot->isHidden ? 'H' : slot->isLocked() ? 'L' : 'o';
        return text;
    };
    // Nine cells, top row first: the two L are the A3 at (0,0) and the A2 at (1,1). No H is left,
    // so the reveal reached the far corner (2,0).
    EXPECT_EQ(flags(), "LoooLoooo");
    EXPECT_EQ(Ids(), "103 . . . 102 . 102 . . ");
}

// A reward waiting off the board is put on it and its count goes down by one; with no free cell
// the count must stay.
TEST_F(BoardCommandsTest, ARewardedMergeableIsPlacedAndRefusedOnAFullBoard) {
    Show({"A1 . A3"});
    scene->boardItem->rewardedMergeables().AddMergeables(content.Item(content.B(1)), 2, RewardType::order);
    auto saved = std::dynamic_pointer_cast<BoardItemNode>(
        LocalUserNodeExtensions::FindItemByUid(world.save(), scene->boardItem->uid()));
    ASSERT_TRUE(saved);
    // AddMergeables changed only the live board item, so the two waiting B1 are copied into the
    // saved record by hand. Otherwise the models would differ before the command runs.
    saved->rewardedMergeables = scene->boardItem->rewardedMergeables().ToTypedNode();
    std::vector<int> orders;
    world.eventBus.Subscribe<MergeableRewardAddedToBoardEventArgs>(
        EventHandler<MergeableRewardAddedToBoardEventArgs>(
            [&](engine::Object*, const MergeableRewardAddedToBoardEventArgs& e) {
                orders.push_back(e.order);
                EXPECT_EQ(e.slot, &scene->slot(1, 0));
            }));
    auto& apply = scene->Command<ApplyMergeableRewardToBoardCommand>();
    apply.Run(GridPosition{1, 0}, {content.B(1)}, -1, nullptr, nullptr);
    EXPECT_MODELS_AGREE();
    EXPECT_EQ(scene->slot(1, 0).itemDescriptionId, content.B(1));
    // Two rewards were waiting and one was placed, so one remains in the live item and, below, in
    // the saved record.
    EXPECT_EQ(scene->boardItem->rewardedMergeables().FindRewardedMergeable(content.B(1))->count, 1);
    EXPECT_EQ(saved->rewardedMergeables->mergeableRewards.at(0)->count, 1);
    EXPECT_EQ(orders, std::vector<int>{0});

    const std::string before = State();
    bool failed = false;
    // The first run filled the only free cell, so the same call now finds no place and must leave
    // the remaining reward waiting.
    apply.Run(GridPosition{1, 0}, {content.B(1)}, -1, nullptr, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(scene->boardItem->rewardedMergeables().FindRewardedMergeable(content.B(1))->count, 1);
}

}  // namespace

namespace {

// A sold item is only held by the undo list, so its uid can be given to something else meanwhile.
// The undo must then choose another uid, or two items would share one.
TEST_F(BoardCommandsTest, AnUndoneItemWhoseUidANewerItemTookGetsAFreshOne) {
    Show({"A1 . ."});
    scene->Command<CreateSlotItemCommand>().Run(&scene->slot(1, 0), content.A(2), nullptr, nullptr);
    UndoSellSlotItemCommand::SoldItems itemsSold;
    world.eventBus.Subscribe<ItemSoldEventArgs>(EventHandler<ItemSoldEventArgs>(
        [&](engine::Object*, const ItemSoldEventArgs& e) { itemsSold.push_back(e.item); }));
    const int soldUid = scene->slot(1, 0).itemUid;
    scene->Command<SellSlotItemCommand>().Run(&scene->slot(1, 0), nullptr, nullptr);
    // The newest uid, given up by the sale, goes to the next new item.
    scene->Command<CreateSlotItemCommand>().Run(&scene->slot(2, 0), content.B(1), nullptr, nullptr);
    // A precondition, not the point of the test: unless B1 really took the old uid, the check for
    // a fresh one would prove nothing.
    ASSERT_EQ(scene->slot(2, 0).itemUid, soldUid);
    scene->Command<UndoSellSlotItemCommand>().Run(&scene->slot(1, 0), itemsSold, nullptr, nullptr);
    EXPECT_EQ(scene->slot(1, 0).itemDescriptionId, content.A(2));
    EXPECT_NE(scene->slot(1, 0).itemUid, soldUid);
    EXPECT_MODELS_AGREE();
}

}  // namespace

namespace {

// Two boards exist here but only one is shown. A command that names the other must change and save
// that one, leaving the shown board alone.
TEST_F(BoardCommandsTest, BoardCommandsRunOnTheShownBoardOrOnOneNamedByItemOrDescription) {
    Show({"A1 A2 ."});
    BoardItemDescription& other = content.AddBoard({"B1 B2 ."}, 89001);
    BoardItem* created = nullptr;
    scene->Command<CreateBoardItemCommand>().Run(
        other.Id(), [&](BoardItem* item) { created = item; }, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(world.Differences(), "");
    // Reads the first slot from the saved record with the same uid. It returns -1 when there is no
    // such record, so a missing one cannot be mistaken for an empty slot.
    const auto savedBoard = [&](BoardItem& board) {
        auto node = std::dynamic_pointer_cast<BoardItemNode>(
            LocalUserNodeExtensions::FindItemByUid(world.save(), board.uid()));
        return node ? node->boardNode->slots.at(0)->itemDescriptionId : -1;
    };
    auto& create = scene->Command<CreateSlotItemCommand>();
    // This overload names the board item itself, so the slot must come from that same board.
    create.Run(created, created->board().slots()[0].get(), content.B(3), nullptr, nullptr);
    EXPECT_EQ(created->board().slots()[0]->itemDescriptionId, content.B(3));
    EXPECT_EQ(savedBoard(*created), content.B(3)) << "the named board's record is the one saved";
    EXPECT_EQ(scene->slot(0, 0).itemDescriptionId, content.A(1)) << "the shown board is left alone";

    auto& destroy = scene->Command<DestroySlotItemCommand>();
    // The overloads below take a board and no slot, so the slot is set on the command beforehand.
    destroy.slot = created->board().slots()[0].get();
    bool done = false;
    destroy.Run(
        other, [&] { done = true; }, nullptr, false);
    EXPECT_TRUE(done);
    EXPECT_TRUE(created->board().slots()[0]->isEmpty());
    EXPECT_EQ(savedBoard(*created), ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
    EXPECT_EQ(world.Differences(), "");

    done = false;
    // The slot is valid this time, so the refusal can only come from the unknown board
    // description.
    destroy.slot = &scene->slot(1, 0);
    destroy.Run(
        12345, [&] { done = true; }, [&] { done = false; }, false);
    EXPECT_FALSE(done) << "no board item of that description";
    EXPECT_EQ(scene->slot(1, 0).itemDescriptionId, content.A(2));
    EXPECT_MODELS_AGREE();
}

}  // namespace

namespace {

// The unlock comes before the next level is looked up, so a lookup that fails leaves the slot
// open. Neither B3 is used up and no new item appears.
TEST_F(BoardCommandsTest, AMergeRefusedAfterItsUnlockKeepsTheUnlockAndNothingElse) {
    // B3's next level names a description the game does not have.
    content.familyB->siblingItems.push_back(DescriptionRef<ItemDescription>::ById(30299));
    Show({"L:B3 B3 ."});
    // Only item counts are compared, not State, because the kept unlock does change the live
    // board's text.
    const std::string items = Describe(CountsByDescription(world.live()));
    bool failed = false;
    scene->Command<MergeItemsCommand>().Run(scene->view(0, 0), scene->view(1, 0), nullptr,
                                            [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(scene->slot(0, 0).isLocked()) << "the unlock stays";
    EXPECT_EQ(Describe(CountsByDescription(world.live())), items);
    // The board check is left for later: the refused merge did not save the board, so the unlock
    // is so far only in the live one.
    EXPECT_EQ(world.Differences(), "");
    // The next command saves the board with the unlock.
    scene->Command<MoveItemsCommand>().Run(scene->view(2, 0), scene->view(1, 0), nullptr, nullptr);
    // After the move has saved the board, the live and saved layouts can be compared in full,
    // unlock included.
    EXPECT_MODELS_AGREE();
    EXPECT_FALSE(scene->slot(0, 0).isLocked());
}

}  // namespace
