// The rewards that change a board, on the live model and the save record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/model/BoardItemNode.h"
#include "board/rewards/BoardRewardDescriptions.h"
#include "board/rewards/BoardRewards.h"
#include "board/testing/BoardScene.h"
#include "board/testing/TestBoardContent.h"
#include "board/testing/TestMainController.h"
#include "engine/log/Log.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/Exceptions.h"
#include "state/meta_api/RewardsDescription.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Gives every test one board that exists both live and in the save. Members are built in
// declaration order, which matters here: the content and the scene use the world, and the scene
// needs the board description made just before it.
struct BoardRewardsTest : ::testing::Test {
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    BoardItemDescription& boardDescription = content.AddBoard({". .", ". ."});
    BoardScene scene{world, boardDescription};
    // The reward finds the event bus through the running controller, so without this one no event
    // would reach the subscription below.
    TestMainController controller{world.locator};
    std::vector<std::pair<int, int>> applied;  // (entry count, order) of each payload

    BoardRewardsTest() {
        // The count is copied while the event is handled. The entry is the live one and grows when
        // its item is rewarded again, so a stored pointer would later show the final count for
        // every event.
        world.eventBus.Subscribe<MergeableRewardAppliedEventArgs>(
            [this](engine::Object*, const MergeableRewardAppliedEventArgs& args) {
                applied.emplace_back(args.rewardedMergeable->count, args.order);
            });
    }

    const ItemDescription& A() { return content.Item(TestBoardContent::A(1)); }
    const ItemDescription& B() { return content.Item(TestBoardContent::B(1)); }
    // Dereferences the lookup without a check, so it is only for the scene's own board, which the
    // save holds.
    BoardItemNode& SavedBoard() {
        return *LocalUserNodeExtensions::FindItem<BoardItemNode>(world.save(), TestBoardContent::kBoardId);
    }
    // The same reward object is applied to both models, so any difference between them comes from
    // the two Apply overloads.
    void ApplyBoth(Reward& reward) {
        reward.Apply(world.live());
        reward.Apply(world.save(), world.uidPool());
    }
};

TEST_F(BoardRewardsTest, TheLiveListMergesARepeatedItemWhileTheSaveAppendsANodePerReward) {
    MergeableReward first(&A(), 1, &boardDescription, RewardType::order);
    MergeableReward second(&A(), 1, &boardDescription, RewardType::task);
    MergeableReward other(&B(), 3, &boardDescription, RewardType::daily);
    ApplyBoth(first);
    ApplyBoth(second);
    const RewardedMergeables& waiting = scene.boardItem->rewardedMergeables();
    ASSERT_EQ(waiting.count(), 1);
    EXPECT_EQ(waiting.mergeableItems[0]->count, 2);
    EXPECT_EQ(waiting.mergeableItems[0]->type, RewardType::order) << "the first type is kept";
    ApplyBoth(other);
    // The first A gives an entry of 1 in a list of one. The second A raises that entry to 2, still
    // one entry. Then B adds an entry of 3 and the list has two.
    EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}}));

    const auto& saved = SavedBoard().rewardedMergeables->mergeableRewards;
    // Three rewards leave three nodes: A with 1, A with 1 and B with 3. The live list holds the
    // same five items in two entries.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0]->count, 1);
    EXPECT_EQ(saved[1]->count, 1);
    EXPECT_EQ(saved[1]->type, RewardType::task) << "each node keeps its own type";
    EXPECT_EQ(saved[2]->itemId, TestBoardContent::B(1));
}

TEST_F(BoardRewardsTest, OrderCapacityAndStarOrderRewardsAddToBothModels) {
    // Starting capacities are remembered because a new board may already have some; the star order
    // count is compared with a plain 3 and so has to start at 0.
    const int regular = scene.boardItem->regularOrderCapacity, star = scene.boardItem->starOrderCapacity;
    OrderCapacityReward both(2, TestBoardContent::kBoardId, true, true);
    OrderCapacityReward starOnly(1, TestBoardContent::kBoardId, false, true);
    StarOrderReward stars(3, TestBoardContent::kBoardId);
    ApplyBoth(both);
    ApplyBoth(starOnly);
    ApplyBoth(stars);
    EXPECT_EQ(scene.boardItem->regularOrderCapacity, regular + 2);
    // The reward for both adds 2 and the star-only one adds 1, so star capacity rises by 3 while
    // regular capacity rises by 2.
    EXPECT_EQ(scene.boardItem->starOrderCapacity, star + 3);
    EXPECT_EQ(scene.boardItem->starOrderCount, 3);
    EXPECT_EQ(SavedBoard().regularOrderCapacity, scene.boardItem->regularOrderCapacity);
    EXPECT_EQ(SavedBoard().starOrderCapacity, scene.boardItem->starOrderCapacity);
    EXPECT_EQ(SavedBoard().starOrderCount, 3);
}

TEST_F(BoardRewardsTest, ARewardForABoardThePlayerDoesNotHoldIsSkippedOnBothSidesWithAnError) {
    // Describes a board without giving it to the player, so the description is valid but the
    // lookup by id fails on both models.
    BoardItemDescription& otherBoard = content.AddBoard({"."}, 89998);
    engine::LogCapture log;
    // The errors are expected here, so they are kept off the console; the capture still receives
    // them. The switch is static and would outlast this test, hence the call that turns it back
    // on.
    engine::Log::SetConsoleEnabled(false);
    MergeableReward mergeable(&A(), 1, &otherBoard, RewardType::order);
    OrderCapacityReward capacity(1, 89998, true, true);
    StarOrderReward stars(1, 89998);
    for (Reward* reward : std::vector<Reward*>{&mergeable, &capacity, &stars}) {
        // Taken anew for each reward, so that a change in the save points to the reward that
        // caused it.
        const std::string before = scene.SavedBoardText();
        EXPECT_NO_THROW(ApplyBoth(*reward));
        EXPECT_EQ(scene.SavedBoardText(), before);
    }
    engine::Log::SetConsoleEnabled(true);
    // This phrase is common to the messages of the live and the save lookup.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not hold"));
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(scene.boardItem->rewardedMergeables().count(), 0);
    EXPECT_EQ(scene.boardItem->starOrderCount, 0);
}

TEST_F(BoardRewardsTest, DescriptionsMakeTheirRewardsAndNodesRoundTrip) {
    RewardsDescription rewards;
    auto mergeable = std::make_shared<MergeableRewardDescription>();
    mergeable->resourceItemDescription = &A();
    mergeable->count = 2;
    mergeable->boardDescription = &boardDescription;
    mergeable->rewardType = RewardType::area;
    auto capacity = std::make_shared<OrderCapacityRewardDescription>();
    capacity->count = 1;
    capacity->boardItemDescription = &boardDescription;
    // Only the regular flag is set, so that the round trip below can tell the two flags apart.
    capacity->regularOrderCapacity = true;
    auto stars = std::make_shared<StarOrderRewardDescription>();
    stars->count = 4;
    stars->boardItemDescription = &boardDescription;
    // The order matters: the rewards are read back below as given[0], given[1] and given[2].
    rewards.rewards = {mergeable, capacity, stars};
    // Only the mergeable description derives from ResourceRewardDescription; the other two derive
    // from RewardDescription directly.
    EXPECT_EQ(rewards.resourceRewards().size(), 1u) << "a mergeable reward is a resource reward";
    EXPECT_TRUE(rewards.IsDeterministic());

    // The rewards made for the live user are handed on to the save, so both sides work from one
    // set.
    auto given = rewards.ApplyRewards(world.live());
    LocalUserNodeExtensions::AddRewards(world.save(), &given, world.uidPool());
    EXPECT_EQ(scene.boardItem->rewardedMergeables().mergeableItems[0]->type, RewardType::area);
    EXPECT_EQ(SavedBoard().starOrderCount, 4);
    EXPECT_EQ(SavedBoard().regularOrderCapacity, scene.boardItem->regularOrderCapacity);

    MergeableReward back;
    // The temporary node lives until the end of this statement, which is enough because FromNode
    // copies the values out of it.
    back.FromNode(*given[0]->ToNode());
    EXPECT_EQ(back.itemDescription, &A());
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.boardDescription, &boardDescription);
    OrderCapacityReward capacityBack;
    capacityBack.FromNode(*given[1]->ToNode());
    EXPECT_TRUE(capacityBack.regularOrderCapacity);
    EXPECT_FALSE(capacityBack.starOrderCapacity);
    // The third reward wrote a star order node, which NodeOf refuses to read as an order capacity
    // node.
    EXPECT_THROW(capacityBack.FromNode(*given[2]->ToNode()), Halvorn::InvalidCastException);
}

}  // namespace
