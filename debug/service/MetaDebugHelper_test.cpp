// Completing an area or a group on the live model: every reward once, in the order tasks, sites,
// area, group, with the bus told of each completion as the controllers tell it.
#include "debug/service/MetaDebugHelper.h"

#include <gtest/gtest.h>

#include "debug/testing/DebugWorld.h"
#include "state/meta_api/AreaItems.h"

namespace {

// Fixture in which task, sites, areas and group each pay a different amount, so the text of the
// answered rewards shows which step paid and in what order.
class MetaDebugHelperTest : public ::testing::Test {
  protected:
    MetaDebugHelperTest() {
        // The boathouse gets a second site, so it has two open sites and one open task.
        auto second = std::make_shared<SiteDescription>();
        // The rewards set below and the expected log lines name the site by this id.
        second->id = 61122;
        world.content.Area(60112).sites.emplace_back(second.get());
        world.descriptions.Add(second);
        world.content.Task(62121).rewards = Resources({{coins, 1}});
        world.content.Site(61121).completeRewards = Resources({{coins, 2}});
        world.content.Site(61122).completeRewards = Resources({{coins, 3}});
        world.content.Area(60112).completeRewards = Resources({{coins, 5}, {stars, 1}});
        world.content.Area(60111).completeRewards = Resources({{coins, 7}});
        world.content.Group(60001).completeRewards = Resources({{stars, 4}});
    }

    // The live player's item of the area, made from the description when the player holds none
    // yet.
    std::shared_ptr<AreaItem> Hold(int areaId) {
        return world.live().FindOrCreateItem<AreaItem>(world.content.Area(areaId));
    }

    // Declared first because the members below are initialised from it. Members are destroyed in
    // reverse order, so the log can still unsubscribe from this world's bus.
    DebugWorld world;
    ItemDescription* coins = world.content.coins;
    ItemDescription* stars = world.content.stars;
    MetaDebugHelper helper{world.eventBus};
    CompletionLog log{world.eventBus};
};

TEST_F(MetaDebugHelperTest, AnAreaPaysItsOpenTaskThenEachOpenSiteThenItselfAndPostsEachCompletion) {
    const auto boathouse = Hold(60112);
    std::optional<MetaDebugHelper::Rewards> rewards;
    ASSERT_TRUE(helper.TryCompleteArea(boathouse, rewards));
    ASSERT_TRUE(rewards);
    // Task 62121 pays 1, site 61121 pays 2, site 61122 pays 3, and the area itself pays 5 coins
    // and a star.
    EXPECT_EQ(DescribeRewards(*rewards), "coins 1, coins 2, coins 3, coins 5, stars 1");
    // The task's coin shows up in no line: the log hears of sites, areas and groups, not of tasks.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"site 61121 [coins 2]", "site 61122 [coins 3]",
                                                   "area 60112 [coins 5, stars 1]"}));
    // 1 + 2 + 3 + 5 coins: the rewards are paid to the live player as well as answered to the
    // caller.
    EXPECT_EQ(world.live().GetItemCount(*coins), 11);
    EXPECT_EQ(world.live().GetItemCount(*stars), 1);
    EXPECT_TRUE(boathouse->isComplete);
    for (const auto& site : boathouse->sites) EXPECT_TRUE(site->isUnlocked && site->isComplete);
    ASSERT_EQ(boathouse->tasks.size(), 1u);
    EXPECT_TRUE(boathouse->tasks[0]->isComplete && boathouse->tasks[0]->completeSeen);
}

TEST_F(MetaDebugHelperTest, TasksNotHeldYetAreAddedAndDoneAlreadyDoneOnesPayNothing) {
    const auto landing = Hold(60111);
    landing->tasks[0]->isComplete = true;  // 62111, with a reward it must not pay again
    // An amount large enough to stand out in the answer if the finished task were paid again.
    world.content.Task(62111).rewards = Resources({{coins, 100}});
    world.content.Task(62114).rewards = Resources({{coins, 4}});
    // A site that is already complete must bring neither an event nor a reward.
    landing->sites[0]->isComplete = true;
    std::optional<MetaDebugHelper::Rewards> rewards;
    ASSERT_TRUE(helper.TryCompleteArea(landing, rewards));
    EXPECT_EQ(landing->tasks.size(), 4u) << "the whole tree is held";
    // 4 from task 62114, which was not held before, and 7 from the area. Tasks 62112 and 62113
    // have no rewards set here and add nothing to the text.
    EXPECT_EQ(DescribeRewards(*rewards), "coins 4, coins 7");
    // An open site without rewards still posts its event, with an empty list between the brackets.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"site 61112 []", "site 61113 []", "area 60111 [coins 7]"}));
}

TEST_F(MetaDebugHelperTest, ACompleteAreaOrGroupAnswersFalseWithNoRewardsAndNoEvent) {
    const auto boathouse = Hold(60112);
    boathouse->isComplete = true;
    // Starts with a list in it, so the check after the call proves that a refusal empties the
    // optional and does not merely leave it alone.
    std::optional<MetaDebugHelper::Rewards> rewards = MetaDebugHelper::Rewards{};
    EXPECT_FALSE(helper.TryCompleteArea(boathouse, rewards));
    EXPECT_FALSE(rewards);
    const auto quay = world.live().FindOrCreateItem<AreaGroupItem>(world.content.Group(60001));
    quay->isComplete = true;
    rewards = MetaDebugHelper::Rewards{};
    EXPECT_FALSE(helper.TryCompleteAreaGroup(quay, rewards));
    EXPECT_FALSE(rewards);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(world.live().GetItemCount(*coins), 0);
}

TEST_F(MetaDebugHelperTest, AGroupWhoseFirstAreaIsCompleteCompletesTheOthersMadeWhenMissingThenPaysItself) {
    const auto landing = Hold(60111);
    // The landing would pay 7 coins; being complete already, it must add nothing to the group's
    // answer.
    landing->isComplete = true;
    const auto quay = world.live().FindOrCreateItem<AreaGroupItem>(world.content.Group(60001));
    // The boathouse is not held yet, so the helper has to make the player's item before it can
    // complete it.
    ASSERT_FALSE(world.live().HasItem(60112));
    std::optional<MetaDebugHelper::Rewards> rewards;
    ASSERT_TRUE(helper.TryCompleteAreaGroup(quay, rewards));
    // The boathouse's rewards as in the first test, then the group's 4 stars; no "coins 7" from
    // the landing.
    EXPECT_EQ(DescribeRewards(*rewards), "coins 1, coins 2, coins 3, coins 5, stars 1, stars 4");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"site 61121 [coins 2]", "site 61122 [coins 3]",
                                        "area 60112 [coins 5, stars 1]", "group 60001 [stars 4]"}));
    EXPECT_TRUE(quay->isComplete);
    ASSERT_TRUE(world.live().HasItem(60112));
    EXPECT_TRUE(world.live().FindItem<AreaItem>(60112)->isComplete);
}

}  // namespace
