// The stack count on a label.
#include <gtest/gtest.h>

#include <memory>

#include "board/views/StackableComponentDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"

namespace {

// Both stacks keep changing after the switch, so a subscription left on the old one would
// overwrite the label.
TEST(StackableComponentDisplayTest, AReboundDisplayShowsTheNewStackAndNoLongerFollowsTheOld) {
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    LocalUser user(&descriptions, nullptr, nullptr);
    const ItemDescription& oil = descriptions.AddStackable(10033, "Oil", 100, true);
    const ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    const ItemDescription& plain = descriptions.AddItem(30101, "Plain");
    auto oilItem = user.AddItem(oil, 12, false).front();
    auto coinItem = user.AddItem(coins, 7, false).front();

    auto root = engine::GameObject::CreateDetached("Counter");
    auto* display = root->AddComponent<StackableComponentDisplay>();
    auto* label = root->AddComponent<engine::Text>();
    // The label is set before binding, because binding writes the count at once and a missing
    // label is skipped.
    display->amountText = label;
    display->SetObjectToConsume(oilItem);
    EXPECT_EQ(label->text(), "12");
    // Nothing is bound again here: 12 + 3 = 15 reaches the label through the count event alone.
    user.AddItem(oil, 3, false);
    EXPECT_EQ(label->text(), "15");

    display->SetObjectToConsume(coinItem);
    EXPECT_EQ(label->text(), "7");
    // The oil stack grows again, but the label must keep the 7 coins.
    user.AddItem(oil, 1, false);
    EXPECT_EQ(label->text(), "7") << "the old stack is no longer followed";
    // 7 + 1000 is shown as plain digits, without a thousands separator.
    user.AddItem(coins, 1000, false);
    EXPECT_EQ(label->text(), "1007");

    display->SetObjectToConsume(user.CreateItem(plain));
    EXPECT_FALSE(display->enabled()) << "an item without a stack";
}

}  // namespace
