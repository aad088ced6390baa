/*
 * Checks item prices through the item description, first for who can buy at all and then for a
 * payment made on both player models. The twin harness applies each operation to the live player
 * and to the save record, and Differences compares the two results.
 */
#include "state/items/components/ItemCostComponentDescription.h"

#include <gtest/gtest.h>

#include "foundation/ids/IdPoolInt32.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// A purchasable decoration priced at 5 coins, paid on both player models.
class ItemCostTest : public ::testing::Test {
  protected:
    // Ids start afresh for each test, and the price is attached to the decoration after the
    // members, including the harness, are built.
    void SetUp() override {
        UniqueIdCreator::Reset();
        auto cost = std::make_shared<ItemCostComponentDescription>();
        cost->id = 13;
        cost->costs.costs.push_back(std::make_shared<ResourceCostDescription>(&coins, 5));
        decoration.componentDescriptions.push_back(cost);
    }

    // Declared first because the references below are obtained from it while the fixture is being
    // constructed.
    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& decoration = descriptions.AddItem(66001, "Lamppost");
    ItemDescription& plain = descriptions.AddItem(66002, "Bench");
    TwinModelHarness twins{descriptions};
};

TEST_F(ItemCostTest, OnlyAnItemWithACostComponentCanBeBought) {
    // The player has 20 coins, so the refusals for the plain item come from its missing price and
    // not from a lack of money.
    twins.Apply(TwinOps::AddByDescription(coins, 20, false));
    ResourceCostList taken;
    EXPECT_FALSE(plain.IsPurchasable());
    EXPECT_FALSE(plain.CanAffordCost(twins.live()));
    EXPECT_FALSE(plain.TryDeductCost(twins.live(), taken));
    EXPECT_EQ(plain.GetCosts(), nullptr);
    EXPECT_TRUE(decoration.IsPurchasable());
    ASSERT_NE(decoration.GetCosts(), nullptr);
    EXPECT_EQ(decoration.GetCosts()->count(), 1);
}

TEST_F(ItemCostTest, PayingOnBothModelsLeavesThemEqual) {
    twins.Apply(TwinOps::AddByDescription(coins, 7, false));
    const TwinOperation buy{"buy a lamppost",
                            [this](LocalUser& user) {
                                ResourceCostList taken;
                                // A failed assertion leaves only this lambda; the test body goes
                                // on after it.
                                ASSERT_TRUE(decoration.TryDeductCost(user, taken));
                                EXPECT_EQ(taken.size(), 1u);
                            },
                            [this](LocalUserNode& node, IdPoolInt32& pool) {
                                // The save-side half of the same purchase, working on the record
                                // instead of the live player.
                                LocalUserNodeExtensions::DeductItemCost(node, decoration, pool);
                            }};
    twins.Apply(buy);
    EXPECT_EQ(twins.Differences(), "");
    // 7 coins less the price of 5 leave 2.
    EXPECT_EQ(twins.live().GetItemCount(coins), 2);
    ResourceCostList taken;
    // The 2 coins left are below the price of 5, so a second purchase must fail and leave them
    // untouched.
    EXPECT_FALSE(decoration.CanAffordCost(twins.live()));
    EXPECT_FALSE(decoration.TryDeductCost(twins.live(), taken));
    EXPECT_EQ(twins.live().GetItemCount(coins), 2);
}

}  // namespace
