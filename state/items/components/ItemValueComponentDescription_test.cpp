/*
 * Sells twice into a stack limited to 4 coins, then undoes the sale until too few coins are left.
 */
#include "state/items/components/ItemValueComponentDescription.h"

#include <gtest/gtest.h>

#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"

namespace {

// Selling a reed bed pays 3 coins; undoing the sale takes them back only when they are there.
TEST(ItemValueComponentDescription, AddsTheValueAndTakesItBackOnlyWhenHeld) {
    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 4, true);
    ItemValueComponentDescription sellValue;
    sellValue.value.resourceItemDescription = &coins;
    sellValue.value.count = 3;
    LocalUser user(&descriptions, nullptr, nullptr);

    sellValue.AddValue(user);
    EXPECT_EQ(user.GetItemCount(coins), 3);
    sellValue.AddValue(user);
    // 3 and 3 would make 6, but the limit cuts the second payment to 1.
    EXPECT_EQ(user.GetItemCount(coins), 4) << "the stack's limit is respected";
    EXPECT_TRUE(sellValue.SubstractValue(user));
    // The full 3 are taken back from 4, although the last sale added only 1.
    EXPECT_EQ(user.GetItemCount(coins), 1);
    // 1 coin is less than 3, so nothing is removed.
    EXPECT_FALSE(sellValue.SubstractValue(user));
    EXPECT_EQ(user.GetItemCount(coins), 1);

    // No resource is set, so adding does nothing and taking back reports false.
    ItemValueComponentDescription nothing;
    nothing.AddValue(user);
    EXPECT_FALSE(nothing.SubstractValue(user));
    EXPECT_EQ(user.items().size(), 1u);
}

}  // namespace
