/*
 * Tests the level-up rules without any screen: what a level-up costs and pays, when it is refused,
 * and that the save record ends at the same level and XP as the live item. The fixture builds a
 * three-row level table, gives the player the item at zero XP and records each LevelUpEventArgs
 * posted. Tests then give XP, call LevelUp and compare live item, save node and events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/util/Exceptions.h"
#include "meta/level/LevelUpEventArgs.h"
#include "meta/level/PlayerLevelItem.h"
#include "meta/level/PlayerLevelRegistration.h"
#include "meta/level/PlayerLevelUpValidationCommand.h"
#include "meta/testing/MetaCommandWorld.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

constexpr int kCoins = ItemIdConstants::COIN_CURRENCY_ID;
constexpr int kLevel = ItemIdConstants::LEVEL_ID;

// Levels 1 to 3 need 10, 20 and 30 XP; level 1 pays 5 coins, level 2 pays 5 coins and 15 XP,
// level 3 is the last.
class PlayerLevelTest : public ::testing::Test {
  protected:
    PlayerLevelTest() {
        RegisterPlayerLevelTypes();
        coins = &world.descriptions.AddStackable(kCoins, "Coins", 0, true);
        auto level = std::make_shared<PlayerLevelItemDescription>();
        level->id = kLevel;
        level->name = "WardenLevel";
        auto stack = std::make_shared<StackableComponentDescription>();
        stack->id = 2;
        stack->permanent = true;
        level->componentDescriptions.push_back(stack);
        // Added before its rows exist, because row 2 pays XP of this very item and needs the
        // pointer to its description.
        levelDescription = &world.descriptions.Add(level);
        level->levels = {Row(1, 10, Resources({{coins, 5}})),
                         Row(2, 20, Resources({{coins, 5}, {levelDescription, 15}})), Row(3, 30, {})};
        // Given only once the rows are set, so the new item has a lowest row to start on.
        world.Give(*levelDescription, 0);
        world.validation->RegisterCommand<PlayerLevelUpValidationCommand>();
        command = &world.validation->GetCommand<PlayerLevelUpValidationCommand>();
        // The arguments are copied, so tests can read them after the post has returned.
        world.eventBus.Subscribe<LevelUpEventArgs>(
            [this](engine::Object*, const LevelUpEventArgs& args) { levelUps.push_back(args); });
    }

    static PlayerLevelDescription Row(int level, int exp, RewardsDescription rewards) {
        PlayerLevelDescription row;
        row.level = level;
        row.exp = exp;
        row.rewards = std::move(rewards);
        return row;
    }

    PlayerLevelItem& Item() { return *world.live().FindItem<PlayerLevelItem>(); }
    std::shared_ptr<PlayerLevelItemNode> Node() {
        return LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(world.save());
    }
    // Needs a saved level item with a stack; neither lookup is checked.
    int SavedExp() { return ItemNodeExtensions::FindComponent<StackableComponentNode>(*Node())->count; }
    // Tells success by the callback, which must have run by the time Run returns; a refused run
    // leaves the flag false.
    bool LevelUp() {
        bool succeeded = false;
        command->Run([&] { succeeded = true; }, nullptr, false);
        return succeeded;
    }

    MetaCommandWorld world;
    const ItemDescription* coins = nullptr;
    const PlayerLevelItemDescription* levelDescription = nullptr;
    PlayerLevelUpValidationCommand* command = nullptr;
    std::vector<LevelUpEventArgs> levelUps;
};

TEST_F(PlayerLevelTest, ANewItemStartsAtTheLowestRow) {
    EXPECT_EQ(Item().level(), 1);
    EXPECT_EQ(world.live().GetLevel(), 1);
    // Compared by pointer: the item refers to the description's own row, not to a copy.
    EXPECT_EQ(Item().nextLevel(), levelDescription->GetLevelDescription(2));
    EXPECT_EQ(levelDescription->GetMaxLevelDescription()->level, 3);
    EXPECT_EQ(levelDescription->GetLevelDescription(9), nullptr);
}

TEST_F(PlayerLevelTest, XpEqualToTheRequirementLevelsUpToNothingLeft) {
    world.Give(*levelDescription, 10);
    ASSERT_TRUE(LevelUp());

    EXPECT_EQ(Item().level(), 2);
    EXPECT_EQ(Item().exp(), 0);
    ASSERT_EQ(levelUps.size(), 1u);
    // Measured against level 2, which needs 20: 0 / 20.
    EXPECT_FLOAT_EQ(levelUps[0].progressToNextLevel, 0.0f);
    EXPECT_EQ(levelUps[0].cost.count, 10);
    EXPECT_EQ(levelUps[0].cost.resourceItemDescription.id(), kLevel);
    ASSERT_EQ(levelUps[0].rewards.size(), 1u);
    EXPECT_EQ(world.live().GetItemCount(*coins), 5);
    EXPECT_EQ(Node()->level, 2);
    EXPECT_EQ(SavedExp(), 0);
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(PlayerLevelTest, RewardXpCountsBeforeTheCostIsTaken) {
    world.Give(*levelDescription, 10);
    ASSERT_TRUE(LevelUp());
    world.Give(*levelDescription, 20);
    // Level 2 pays 15 XP, added before its 20 are taken.
    ASSERT_TRUE(LevelUp());
    EXPECT_EQ(Item().level(), 3);
    // 0 left, 20 given and 15 paid make 35; the cost of 20 leaves 15, half of the 30 that level 3
    // needs.
    EXPECT_EQ(Item().exp(), 15);
    EXPECT_EQ(SavedExp(), 15);
    EXPECT_FLOAT_EQ(levelUps.back().progressToNextLevel, 0.5f);
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(PlayerLevelTest, EachPressLevelsUpOnce) {
    world.Give(*levelDescription, 40);
    ASSERT_TRUE(LevelUp());
    // The 30 XP left would already pay for level 2, so a command that levelled up as far as it
    // could would stand at 3 here.
    EXPECT_EQ(Item().level(), 2);
    EXPECT_TRUE(Item().CanLevelUp()) << "30 XP left for the 20 of level 2";
    ASSERT_TRUE(LevelUp());
    EXPECT_EQ(Item().level(), 3);
    EXPECT_EQ(Item().exp(), 40 - 10 + 15 - 20);
    EXPECT_EQ(levelUps.size(), 2u);
}

TEST_F(PlayerLevelTest, TheLastLevelNeverLevelsUpAndItsProgressKeepsRising) {
    world.Give(*levelDescription, 10);
    LevelUp();
    world.Give(*levelDescription, 20);
    LevelUp();
    world.Give(*levelDescription, 90);
    EXPECT_FALSE(Item().CanLevelUp());
    // 15 XP are left after the second level-up, and 90 more make 105: 105 / 30 = 3.5, not capped
    // at 1.
    EXPECT_FLOAT_EQ(Item().progressToNextLevel(), 3.5f);
    EXPECT_FALSE(LevelUp());
    // The level-up before this one set rewards, so this proves that a refusal clears them.
    EXPECT_FALSE(command->rewards.has_value());
    EXPECT_EQ(Node()->level, 3);
}

TEST_F(PlayerLevelTest, ARefusedPressChangesAndSavesNothing) {
    // One XP short of the 10 that level 1 needs.
    world.Give(*levelDescription, 9);
    // Read after the XP is given, so only writes made by the refused run could change it.
    const int saves = world.store->writes();
    EXPECT_FALSE(LevelUp());
    EXPECT_FALSE(command->rewards.has_value());
    EXPECT_EQ(Item().level(), 1);
    EXPECT_EQ(world.store->writes(), saves);
    EXPECT_TRUE(levelUps.empty());
}

TEST_F(PlayerLevelTest, ASavedLevelWithoutARowLoadsAsTheLowestAndLevelsUpInStep) {
    Node()->level = 42;
    world.Give(*levelDescription, 12);
    // A fresh user loaded from the save, so the level without a row passes through loading instead
    // of being set on the live item.
    world.accountManager.localUser =
        std::make_shared<LocalUser>(world.database, world.validation.get(), nullptr);
    world.live().FromNode(world.save());
    EXPECT_EQ(Item().level(), 1);
    EXPECT_EQ(Item().exp(), 12);

    // The command still holds the item of the replaced user; this makes it look up the new one.
    command->AssignServices(world.locator);
    ASSERT_TRUE(LevelUp());
    EXPECT_EQ(Item().level(), 2);
    // Had the save counted up from its own value, it would read 43.
    EXPECT_EQ(Node()->level, 2) << "the saved level follows the live one";
    EXPECT_EQ(SavedExp(), 2);
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(PlayerLevelTest, ARowThatNeedsNoXpReadsAsFull) {
    // Declared before the item, which points to it, so it is destroyed after it.
    PlayerLevelItemDescription free;
    free.levels = {Row(1, 0, {})};
    PlayerLevelItem item(&free);
    // Zero XP over zero needed has no quotient; the item answers 1 instead of dividing.
    EXPECT_FLOAT_EQ(item.progressToNextLevel(), 1.0f);
    EXPECT_THROW(command->OnlineValidation(), Halvorn::NotImplementedException);
}

}  // namespace
