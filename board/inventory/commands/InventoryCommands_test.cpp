// The inventory commands on both player models: the loader finds or creates the inventory, and
// after every successful command the two models and the saved board agree; a refused command
// changes neither.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/inventory/InventoryEvents.h"
#include "board/inventory/InventoryItemNode.h"
#include "board/testing/InventoryScene.h"
#include "engine/log/Log.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/Exceptions.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Tests share one world, whose descriptions and content are set up before a scene is shown. Member
// order matters: later members are built from earlier ones, and destruction runs backwards, so the
// scene goes before the content and the world it uses.
struct InventoryCommandsTest : ::testing::Test {
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    // The costs by place, then the maximum of places. With two places at the start the next cost
    // is at index min(2, 3) = 2, so 40; with three it is at index 3, so 80; four places are the
    // limit.
    TestInventoryContent inventoryContent{content, {0, 0, 40, 80}, 4};
    std::unique_ptr<InventoryScene> scene;

    // A scene must exist before Uid, Ids, State or ExpectModelsAgree is used, as they follow the
    // pointer without a check.
    InventoryScene& Show(const std::vector<std::string>& rows) {
        scene = std::make_unique<InventoryScene>(world, content.AddBoard(rows));
        return *scene;
    }
    int Coins() { return world.live().GetItemCount(*content.coins); }
    int SavedCoins() { return LocalUserNodeExtensions::GetItemCount(world.save(), *content.coins); }
    // Read this before storing the item: afterwards the slot is empty and no longer gives the uid.
    int Uid(int x, int y) { return scene->board.slot(x, y).itemUid; }
    // Writes a dot for an empty slot and the description id modulo 1000 for a filled one, each
    // followed by a space. A1 in the first of three slots, with the others empty, gives "101 . .
    // ".
    std::string Ids() const {
        std::string ids;
        for (const auto& slot : scene->board.board().slots())
            ids +=
                (slot->isEmpty() ? std::string(".") : std::to_string(slot->itemDescriptionId % 1000)) + " ";
        return ids;
    }
    // Everything a refused command must leave as it was.
    std::string State() {
        // Takes in both models, with board, places, lock and item counts, so a payment taken
        // without a place given, or a change made in one model alone, shows up as a difference.
        return scene->board.LiveBoardText() + "|" + scene->board.SavedBoardText() + "|" + scene->Places() +
               "|" + scene->SavedInventoryText() + "|" + Describe(CountsByDescription(world.live())) + "|" +
               Describe(CountsByDescription(world.save()));
    }
    void ExpectModelsAgree() {
        EXPECT_EQ(scene->board.Disagreements(), "");
        // The saved places are the live ones.
        std::string live = scene->inventory()->isUnlocked ? "unlocked" : "locked";
        // The uids are joined in place order, so the same items in different places still
        // disagree.
        for (const int uid : scene->inventory()->inventoryUids()) live += " " + std::to_string(uid);
        EXPECT_EQ(scene->SavedInventoryText(), live);
    }
};

TEST_F(InventoryCommandsTest, TheFirstLoadCreatesALockedInventoryWithItsFreePlacesAndSavesIt) {
    Show({"A1 A2 ."});
    ASSERT_NE(scene->inventory(), nullptr);
    EXPECT_EQ(scene->Places(), "_ _");
    EXPECT_FALSE(scene->inventory()->isUnlocked);
    ExpectModelsAgree();
    // A second board screen finds the same inventory and creates none.
    const int uid = scene->inventory()->uid();
    // The equal uid rules out a replacement, and counting in the live and the saved model catches
    // a duplicate made in just one of them.
    scene->ReloadInventory();
    EXPECT_EQ(scene->inventory()->uid(), uid);
    EXPECT_EQ(world.live().FindItems(TestInventoryContent::kInventoryId).size(), 1u);
    EXPECT_EQ(LocalUserNodeExtensions::FindItems(world.save(), TestInventoryContent::kInventoryId).size(),
              1u);
}

TEST_F(InventoryCommandsTest, ABoardThatNoInventoryListsGoesOnWithoutOne) {
    engine::LogCapture log;
    // The error is expected, so it is kept off the console while the capture records it.
    engine::Log::SetConsoleEnabled(false);
    scene = std::make_unique<InventoryScene>(world, content.AddBoard({"A1 ."}, 89998));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(scene->inventory(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No inventory lists the board 89998"));
    // With no inventory found, fetching the command already throws, before there is anything to
    // run.
    EXPECT_THROW(scene->Command<AddToInventoryCommand>(), Halvorn::KeyNotFoundException);
}

TEST_F(InventoryCommandsTest, UnlockingTwiceFailsTheSecondTimeAndPostsOnce) {
    Show({"A1 ."});
    int posted = 0;
    world.eventBus.Subscribe<InventoryUnlockedEventArgs>(
        [&](engine::Object*, const InventoryUnlockedEventArgs& args) {
            EXPECT_EQ(args.inventoryItem, scene->inventory().get());
            ++posted;
        });
    EXPECT_TRUE(scene->Unlock());
    // The refused second call must not post either, which is why the count is checked after both
    // calls.
    EXPECT_FALSE(scene->Unlock());
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(scene->inventory()->isUnlocked);
    ExpectModelsAgree();
}

TEST_F(InventoryCommandsTest, StoringTakesTheItemOffItsSlotInOneSavedChange) {
    Show({"A1 A2 ."});
    ASSERT_TRUE(scene->Unlock());
    const int uid = Uid(1, 0);
    std::vector<Slot*> from;
    world.eventBus.Subscribe<ItemAddedToInventoryEventArgs>(
        [&](engine::Object*, const ItemAddedToInventoryEventArgs& args) { from.push_back(args.slot); });
    // Writes left over from the setup are finished first and later ones complete at once, so the
    // difference in the counter belongs to the store alone.
    world.store->CompleteAll();
    world.store->completeAtOnce = true;
    const int writes = world.store->writes();
    EXPECT_TRUE(scene->Store(1, 0));
    EXPECT_EQ(world.store->writes(), writes + 1) << "the stored place and the emptied slot are one save";
    EXPECT_EQ(Ids(), "101 . . ");
    EXPECT_EQ(scene->Places(), "A2 _");
    EXPECT_EQ(scene->inventory()->inventoryUids()[0], uid);
    // Comparing the whole list checks the slot and also that the event came exactly once.
    EXPECT_EQ(from, std::vector<Slot*>{&scene->board.slot(1, 0)});
    ExpectModelsAgree();
}

TEST_F(InventoryCommandsTest, AStoreIsRefusedWithoutAnyChange) {
    Show({"A1 L:A2 H:A3 . A4 A5"});
    // Tries one store from row 0 and compares the full state before and after; the trace names the
    // case that failed.
    const auto refused = [&](const std::string& why, int x) {
        SCOPED_TRACE(why);
        const std::string before = State();
        EXPECT_FALSE(scene->Store(x, 0));
        EXPECT_EQ(State(), before);
    };
    // The order isolates each reason. Slot 0 holds a plain item, so here just the inventory's lock
    // can refuse it; once two stores have filled both places, the same slot fails for lack of
    // room.
    refused("locked inventory", 0);
    ASSERT_TRUE(scene->Unlock());
    refused("locked slot", 1);
    refused("hidden slot", 2);
    refused("empty slot", 3);
    ASSERT_TRUE(scene->Store(4, 0));
    ASSERT_TRUE(scene->Store(5, 0));
    refused("full inventory", 0);
}

TEST_F(InventoryCommandsTest, TakingBackPutsTheItemOnTheFreeSlotNearestBelowTheFirstColumn) {
    Show({". . .", ". A1 .", ". A3 ."});
    ASSERT_TRUE(scene->Unlock());
    const int uid = Uid(1, 1);
    ASSERT_TRUE(scene->Store(1, 1));
    std::vector<Slot*> received;
    world.eventBus.Subscribe<ItemRemovedFromInventoryEventArgs>(
        [&](engine::Object*, const ItemRemovedFromInventoryEventArgs& args) {
            received.push_back(args.slot);
        });
    // Slot (1, 1), where the item came from, is free again too, but it is two rows and one column
    // away from (0, 3), against one row for (0, 2). A return to the old slot would therefore fail
    // this test.
    EXPECT_TRUE(scene->TakeBack(uid));
    // (0, 3) lies one row below the board; its nearest free slot is (0, 2).
    EXPECT_EQ(scene->board.slot(0, 2).itemUid, uid);
    EXPECT_EQ(received, std::vector<Slot*>{&scene->board.slot(0, 2)});
    EXPECT_EQ(scene->Places(), "_ _");
    ExpectModelsAgree();
}

TEST_F(InventoryCommandsTest, ATakeBackOntoAFullBoardOrOfThePlaceholderFails) {
    Show({"A1 A2", "A3 A4"});
    ASSERT_TRUE(scene->Unlock());
    const int uid = Uid(0, 0);
    ASSERT_TRUE(scene->Store(0, 0));
    // Refills the slot that the store has freed, so the item is still in the inventory while the
    // board has no free slot.
    scene->board.Command<CreateSlotItemCommand>().Run(&scene->board.slot(0, 0), content.B(1), nullptr,
                                                      nullptr);
    const std::string before = State();
    EXPECT_FALSE(scene->TakeBack(uid)) << "no free slot";
    EXPECT_FALSE(scene->TakeBack(scene->inventory()->emptyItem()->uid())) << "the placeholder is in no place";
    EXPECT_FALSE(scene->TakeBack(0));
    EXPECT_EQ(State(), before);
}

TEST_F(InventoryCommandsTest, BuyingAPlacePaysTheNextCostAndStopsAtTheMaximum) {
    Show({"A1 ."});
    ASSERT_TRUE(scene->Unlock());
    // 25 coins are short of the 40 asked, so the refusal is for money and must leave the coins
    // untouched.
    world.Give(*content.coins, 25);
    std::string before = State();
    EXPECT_FALSE(scene->Buy()) << "place 3 costs 40";
    EXPECT_EQ(State(), before);

    // This makes 25 + 15 + 80 + 80 = 200 coins. The first purchase leaves 200 - 40 = 160 and the
    // second 160 - 80 = 80, which would still pay for another place at 80, so the last refusal can
    // only come from the maximum.
    world.Give(*content.coins, 15 + 80 + 80);
    std::vector<int> paid;
    world.eventBus.Subscribe<InventorySlotPurchasedEventArgs>(
        [&](engine::Object*, const InventorySlotPurchasedEventArgs& args) {
            for (const auto& cost : args.deductedCosts) paid.push_back(cost.count);
        });
    EXPECT_TRUE(scene->Buy());
    EXPECT_EQ(scene->Places(), "_ _ _");
    EXPECT_EQ(Coins(), 160);
    EXPECT_TRUE(scene->Buy());
    EXPECT_EQ(Coins(), 80);
    EXPECT_EQ(paid, (std::vector<int>{40, 80}));
    ExpectModelsAgree();
    auto saved = LocalUserNodeExtensions::FindItemByUid(world.save(), scene->inventory()->uid());
    // The number of places is saved as the stack count of the inventory item, so it has to follow
    // both purchases from 2 to 4.
    EXPECT_EQ(ItemNodeExtensions::FindComponent<StackableComponentNode>(*saved)->count, 4);
    EXPECT_EQ(SavedCoins(), 80);

    // Four places are the stack's maximum: refused before anything is paid.
    before = State();
    EXPECT_FALSE(scene->Buy());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Coins(), 80);
}

TEST_F(InventoryCommandsTest, ALockedInventorySellsNoPlace) {
    Show({"A1 ."});
    // 100 coins cover the 40 of the next place, so the lock alone causes the refusal.
    world.Give(*content.coins, 100);
    const std::string before = State();
    EXPECT_FALSE(scene->Buy());
    EXPECT_EQ(State(), before);
}

TEST_F(InventoryCommandsTest, TheNextStartRestoresTheStoredItemsAndTheLock) {
    Show({"A1 A2 A3 ."});
    ASSERT_TRUE(scene->Unlock());
    ASSERT_TRUE(scene->Store(0, 0));
    ASSERT_TRUE(scene->Store(2, 0));
    // Leaves a gap: A1 went to place 0 and A3 to place 1, then A1 is taken back. The restored list
    // must keep A3 at index 1 instead of closing up.
    ASSERT_TRUE(scene->TakeBack(scene->inventory()->inventoryUids()[0]));
    const auto expected = scene->inventory()->inventoryUids();
    // Filled from the saved node alone, so anything the live model held without saving it would be
    // absent here.
    LocalUser restarted(world.database, nullptr, nullptr);
    restarted.FromNode(world.save());
    const auto inventory = restarted.FindItem<InventoryItem>(TestInventoryContent::kInventoryId);
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->isUnlocked);
    EXPECT_EQ(inventory->inventoryUids(), expected);
    EXPECT_EQ(inventory->inventoryItems()[1]->itemDescription()->Id(), content.A(3));
}

}  // namespace
