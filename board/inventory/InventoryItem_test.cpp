// The inventory model: places from the free costs, the next place's cost, storing into the
// lowest empty place, and the saved places cut or padded to the capacity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/inventory/InventoryItem.h"
#include "board/inventory/InventoryItemNode.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/testing/TestInventoryContent.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUser.h"

namespace {

// Gives each test its own content and player. The descriptions come first because the members
// after them are built from them, and members are destroyed in reverse order.
struct InventoryItemTest : ::testing::Test {
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    TestBoardContent board{descriptions};
    LocalUser user{&descriptions, nullptr, nullptr};

    // Builds an inventory with one cost entry per number and hands it to the player, who also owns
    // the items the tests store. It starts locked, so a test that stores items must unlock it
    // first.
    std::shared_ptr<InventoryItem> NewInventory(const std::vector<int>& costs, int maxPlaces = 10) {
        TestInventoryContent content(board, costs, maxPlaces);
        auto inventory = std::dynamic_pointer_cast<InventoryItem>(content.description->CreateItem());
        user.CreateItem(std::static_pointer_cast<BaseItem>(inventory));
        return inventory;
    }
    std::shared_ptr<BaseItem> Item(int level = 1) {
        return user.CreateItem(board.Item(TestBoardContent::A(level)));
    }
    // Draws the places as text, "x" for any uid other than 0 and "_" for 0: the uids {7, 0, 9}
    // give "x_x". Whether the player has such an item plays no part.
    static std::string Places(const InventoryItem& inventory) {
        std::string places;
        for (const int uid : inventory.inventoryUids()) places += uid == 0 ? "_" : "x";
        return places;
    }
};

TEST_F(InventoryItemTest, FreeCostsGiveTheFirstPlacesAndTheNextPlaceCostsTheEntryAtTheCapacity) {
    struct {
        std::vector<int> costs;
        int places;
        int nextCost;
    } cases[] = {
        {{0, 0, 0, 30}, 3, 30},
        // A free entry counts wherever it stands; the next place costs the entry at index 2.
        {{0, 20, 0}, 2, 0},
        {{0, 20, 0, 50}, 2, 0},
        // Beyond the list every place costs its last entry.
        {{0, 0, 15}, 2, 15},
        {{0, 0}, 2, 0},
        {{40, 80}, 0, 40},
    };
    // With {0, 20, 0, 50} two entries are free, so the capacity is 2 and the next cost is the one
    // at index 2, which is 0. With {0, 0} the index is min(2, 1) = 1, the last entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.costs));
        const auto inventory = NewInventory(c.costs);
        EXPECT_EQ(inventory->capacity(), c.places);
        EXPECT_EQ(static_cast<int>(inventory->inventoryUids().size()), c.places);
        EXPECT_EQ(inventory->Count(), 0);
        const auto* next =
            dynamic_cast<const ResourceCostDescription*>(BuyInventorySlotCommand::NextCost(*inventory));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->count, c.nextCost);
    }
}

TEST_F(InventoryItemTest, PlacesBeyondTheListCostTheLastEntry) {
    const auto inventory = NewInventory({0, 0, 40, 80});
    // Seven places against four costs: the index is min(7, 3) = 3, which is the cost of 80. The
    // count stays below the maximum of 10 places.
    inventory->stackableComponent()->SetCount(7);
    const auto* next =
        dynamic_cast<const ResourceCostDescription*>(BuyInventorySlotCommand::NextCost(*inventory));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->count, 80);
}

// Walks through the refusals in turn on an inventory of two places, with a counter on ItemAdded to
// show that only the two successes raise it.
TEST_F(InventoryItemTest, TryAddRefusesALockedInventoryAnItemInsideAndAFullOne) {
    const auto inventory = NewInventory({0, 0});
    int added = 0;
    inventory->ItemAdded.Add([&](const std::shared_ptr<BaseItem>&, int) { ++added; });
    const auto first = Item();
    EXPECT_FALSE(inventory->TryAdd(first)) << "locked";
    inventory->isUnlocked = true;
    EXPECT_TRUE(inventory->TryAdd(first));
    EXPECT_FALSE(inventory->TryAdd(first)) << "already inside";
    EXPECT_TRUE(inventory->TryAdd(Item()));
    EXPECT_FALSE(inventory->TryAdd(Item())) << "full";
    EXPECT_EQ(added, 2) << "a refusal raises nothing";
    EXPECT_EQ(Places(*inventory), "xx");
}

TEST_F(InventoryItemTest, ARemovalLeavesAHoleThatTheNextItemFills) {
    const auto inventory = NewInventory({0, 0, 0});
    inventory->isUnlocked = true;
    const auto a = Item(), b = Item(), c = Item();
    // The items take places 0, 1 and 2 in this order, which the expected indices below depend on.
    for (const auto& item : {a, b, c}) ASSERT_TRUE(inventory->TryAdd(item));
    std::vector<int> removedAt, addedAt;
    inventory->ItemRemoved.Add(
        [&](const std::shared_ptr<BaseItem>&, int index) { removedAt.push_back(index); });
    inventory->ItemAdded.Add([&](const std::shared_ptr<BaseItem>&, int index) { addedAt.push_back(index); });
    EXPECT_TRUE(inventory->TryRemove(b));
    // The first removal set the place to 0, so the same uid is no longer found.
    EXPECT_FALSE(inventory->TryRemove(b));
    EXPECT_EQ(Places(*inventory), "x_x");
    // The new item goes into place 1, the hole that b left, and both events report that index.
    EXPECT_TRUE(inventory->TryAdd(Item()));
    EXPECT_EQ(removedAt, std::vector<int>{1});
    EXPECT_EQ(addedAt, std::vector<int>{1});
    // The places show the held items, the placeholder elsewhere.
    EXPECT_FALSE(inventory->TryRemove(inventory->emptyItem()));
    EXPECT_EQ(inventory->inventoryItems()[0], a);
}

// Shrinks three taken places to one and then grows them to four. The uids that were cut do not
// come back, so the new places are empty.
TEST_F(InventoryItemTest, EveryCountChangeResizesThePlaces) {
    const auto inventory = NewInventory({0, 0, 0});
    inventory->isUnlocked = true;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(inventory->TryAdd(Item()));
    std::vector<std::pair<int, int>> changes;
    // Attached after the setup, so the list holds just the two changes below, as new capacity and
    // old number of places.
    inventory->InventoryCapacityChanged.Add([&](int now, int before) { changes.emplace_back(now, before); });
    inventory->stackableComponent()->SetCount(1);
    EXPECT_EQ(Places(*inventory), "x") << "a capacity drop takes the places beyond it with their uids";
    inventory->stackableComponent()->SetCount(4);
    EXPECT_EQ(Places(*inventory), "x___");
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 3}, {4, 1}}));
}

TEST_F(InventoryItemTest, SavedPlacesAreCutOrPaddedToTheCapacity) {
    struct {
        std::vector<std::int32_t> saved;
        int capacity;
        std::string places;
    } cases[] = {
        {{7, 0, 9, 11}, 2, "x_"},
        {{7}, 3, "x__"},
        {{}, 2, "__"},
    };
    // The uids 7, 9 and 11 belong to no item here, as restoring copies them without looking up
    // items. At capacity 2, {7, 0, 9, 11} keeps 7 and 0; at capacity 3, {7} gets two zeros.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places);
        const auto inventory = NewInventory({0, 0});
        inventory->isUnlocked = true;
        // A record written by a real inventory is edited, so that it also carries the stack
        // component.
        auto node = std::unique_ptr<ItemNode>(inventory->WriteItemNode());
        auto* saved = dynamic_cast<InventoryItemNode*>(node.get());
        ASSERT_NE(saved, nullptr);
        saved->inventoryUids = c.saved;
        // The capacity is saved in the stack's record and not with the places, so it has to be
        // changed separately.
        for (const auto& component : saved->components)
            if (auto stack = std::dynamic_pointer_cast<StackableComponentNode>(component))
                stack->count = c.capacity;
        const auto restored = NewInventory({0, 0});
        // The restored inventory starts locked, so the flag checked below can come only from the
        // record.
        restored->ReadItemNode(*saved);
        EXPECT_EQ(Places(*restored), c.places);
        EXPECT_TRUE(restored->isUnlocked);
    }
}

TEST_F(InventoryItemTest, ARecordOfAnotherKindIsRefused) {
    const auto inventory = NewInventory({0});
    // A plain ItemNode fails the cast to InventoryItemNode.
    EXPECT_THROW(inventory->ReadItemNode(ItemNode{}), Halvorn::InvalidCastException);
}

}  // namespace
