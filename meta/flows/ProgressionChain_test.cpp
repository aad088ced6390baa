// The meta game's progression chain, run as the player meets it: the last
// task of an area, its rewards, the next area's offer accepted or declined,
// the end of a group and of the town, a restart past the first group, and a
// task bought from the board.
#include <gtest/gtest.h>

#include "meta/rendering/AreaRenderer.h"
#include "meta/testing/MainMenuFixture.h"
#include "meta/views/home/GameViewTaskButton.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rewards/AreaRewardsView.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "meta/views/town/TownView.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "ui/messages/ItemConfirmationView.h"

namespace {

using meta_testing::MainMenuFixture;

class ProgressionChainTest : public MainMenuFixture {
  protected:
    // Appends to the content's description and replaces nothing, so each call adds one more reward
    // to those the view will show.
    void Reward(RewardsDescription& rewards, int coins) {
        auto reward = std::make_shared<ResourceRewardDescription>();
        reward->resourceItemDescription = meta.content.coins;
        reward->count = coins;
        rewards.rewards.push_back(reward);
    }
    // Completes the tasks and marks them seen before the menu starts, as a save would hold them.
    void Played(std::initializer_list<int> taskIds) {
        // The ids are played in the order given, each completed before it is marked seen. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        for (int id : taskIds) {
            ASSERT_TRUE(meta.CompleteTask(id)) << id;
            ASSERT_TRUE(meta.MarkSeen(id)) << id;
        }
    }
    void Buy(int taskId) {
        // A list that is already open, as it is over the board, is left alone; otherwise it is
        // opened through home.
        if (!IsShown(tasks()))
            home()->OnOpenTasksView();
        for (const auto& entry : tasks()->entries())
            if (entry && entry->taskDescription()->Id() == taskId) {
                Tap(entry->gameObject()->Find("Body"));
                // Leaves the loop right after the tap, because buying can start a flow that
                // changes the very entries being walked.
                return;
            }
        ADD_FAILURE() << "task " << taskId << " is not listed";
    }
    // Collects the rewards of the task just bought, and lets them fly home.
    void CollectTaskRewards() {
        // A task without rewards shows no such view; then only the wait below remains.
        if (auto* rewards = Shown<TaskRewardsView>())
            rewards->Back();
        // The result of the wait is dropped, so callers check for themselves which flow or view
        // they ended up with.
        FramesUntil([&] { return Top() == "MainMenu"; });
    }
    int DrawnArea() const {
        AreaRenderer* renderer = home() ? home()->areaRenderer() : nullptr;
        return renderer && renderer->area() ? renderer->area()->itemDescription()->Id() : 0;
    }
    ItemConfirmationView* Offer() const { return Shown<ItemConfirmationView>(); }
    std::string OfferTitle() const {
        ItemConfirmationView* offer = Offer();
        if (!offer)
            return "none";
        const std::string& name = offer->gameObject()->name();
        // Cuts the suffix of an instantiated template: "AreaUnlockedConfirmationView(Clone)" gives
        // "AreaUnlockedConfirmationView". Without the suffix find returns npos, and substr then
        // keeps the whole name.
        return name.substr(0, name.find("(Clone)"));
    }
};

TEST_F(ProgressionChainTest, TheLastTaskOfAnAreaPlaysItsCompletionThenItsRewardsThenOffersTheNextArea) {
    Reward(meta.content.Area(60111).completeRewards, 30);
    meta.UnlockGroup(60001);
    meta.world.Give(*meta.content.stars, 20);
    // Three of the area's four tasks are complete and seen, so buying 62114 is what finishes the
    // area.
    Played({62111, 62112, 62113});
    Start();
    EXPECT_EQ(Top(), "MainMenu");

    Buy(62114);
    EXPECT_EQ(Top(), "MainMenu") << "a task without site or rewards ends its flow at once";
    ASSERT_TRUE(IsShown(tasks())) << "the list opens to play the last completion";
    EXPECT_FALSE(tasks()->interactable()) << "locked while it plays";
    // No rewards yet: the area is completed only after its last task has been seen, and the list
    // is still playing that completion.
    EXPECT_EQ(Views<AreaRewardsView>().size(), 0u);

    ASSERT_TRUE(FramesUntil([&] { return Shown<AreaRewardsView>() != nullptr; }, 200));
    EXPECT_FALSE(IsShown(tasks()));
    EXPECT_TRUE(meta.Area(60111)->isComplete);
    AreaRewardsView* rewards = Shown<AreaRewardsView>();
    EXPECT_EQ(rewards->rewards.size(), 1u);
    rewards->Next();
    EXPECT_TRUE(rewards->shownRewards()) << "the first Next reveals";
    EXPECT_EQ(rewards->rewardEntries().size(), 1u);
    rewards->Next();
    // The flow moves on when the rewards view is destroyed, not when it is told to close, so a
    // frame is run before looking for the offer.
    Frame();
    EXPECT_TRUE(Views<AreaRewardsView>().empty()) << "the second Next closes";

    ASSERT_EQ(OfferTitle(), "AreaUnlockedConfirmationView");
    Tap(Part(Offer(), "Panel/Buttons/Yes"));
    Frame();
    // Area gives null while an area is locked, so this shows that accepting unlocked it. The
    // active area and home's drawing must then both move from 60111 to 60112.
    EXPECT_NE(meta.Area(60112), nullptr);
    EXPECT_EQ(meta.areas.activeArea(), meta.Area(60112));
    EXPECT_TRUE(IsShown(home()));
    EXPECT_EQ(DrawnArea(), 60112) << "the next area is drawn on home";
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(meta.world.Differences(), "");
}

TEST_F(ProgressionChainTest, AnAreaWithoutRewardsGoesStraightToTheOfferAndADeclinedOfferComesBack) {
    meta.UnlockGroup(60001);
    meta.world.Give(*meta.content.stars, 20);
    Played({62111, 62112, 62113, 62114});
    Start();
    // Every task complete and seen: home completes the area at once.
    EXPECT_TRUE(meta.Area(60111)->isComplete);
    // This test gives area 60111 no rewards, so the chain passes over the rewards view and goes on
    // to the offer.
    EXPECT_TRUE(Views<AreaRewardsView>().empty());
    ASSERT_EQ(OfferTitle(), "AreaUnlockedConfirmationView");

    Tap(Part(Offer(), "Panel/Buttons/No"));
    Frame();
    EXPECT_EQ(OfferTitle(), "none");
    EXPECT_EQ(meta.Area(60112), nullptr) << "declined: still locked";
    EXPECT_TRUE(IsShown(home()));

    // The next time the flow is ready (back from the board) it is offered again.
    home()->OnPlayGame();
    ASSERT_EQ(Top(), "Game");
    // Closing the board's view is enough to end its flow; once the main flow is ready again it
    // retries the progression and finds 60112 still locked.
    gameFlow->gameView()->Close();
    Frame();
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(OfferTitle(), "AreaUnlockedConfirmationView");
}

TEST_F(ProgressionChainTest, TheLastAreaOfTheTownCompletesTheGroupShowsItsRewardsAndOffersNothing) {
    Reward(meta.content.Group(60002).completeRewards, 300);
    meta.UnlockGroup(60001);
    meta.world.Give(*meta.content.stars, 20);
    // Walks the first group in the order of play: the tasks of an area, the area itself, the next
    // area, and the group only when both its areas are complete.
    Played({62111, 62112, 62113, 62114});
    meta.areas.TryCompleteArea(meta.content.Area(60111));
    meta.areas.TryUnlockArea(meta.content.Area(60112));
    Played({62121});
    meta.areas.TryCompleteArea(meta.content.Area(60112));
    meta.Command<CompleteAreaGroupValidationCommand>().Run(meta.content.Group(60001), nullptr, nullptr);
    meta.UnlockGroup(60002);
    Start();
    EXPECT_EQ(DrawnArea(), 60121) << "the first group is done: home shows the next";

    // This one task finishes area 60121 and with it group 60002, so a single purchase runs the
    // chain to its end.
    Buy(62211);
    CollectTaskRewards();
    ASSERT_TRUE(FramesUntil([&] { return Shown<AreaRewardsView>() != nullptr; }, 200));
    EXPECT_TRUE(meta.world.live().FindItem<AreaGroupItem>(60002)->isComplete);
    AreaRewardsView* rewards = Shown<AreaRewardsView>();
    ASSERT_EQ(rewards->rewards.size(), 1u);
    // Area and group rewards appear in the same kind of view, so the count of 300, given only to
    // the group above, tells which of them is showing.
    EXPECT_EQ(rewards->rewards[0]->count, 300) << "the group's rewards";
    rewards->Next();
    rewards->Next();
    Frame();
    EXPECT_EQ(OfferTitle(), "none") << "no group after the last";
    EXPECT_TRUE(IsShown(home()));
    EXPECT_EQ(meta.world.Differences(), "");
}

// A start over a save whose first group is complete (the active group is not saved).
struct RestartCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // True when the save already holds group 60002; false stands for a player who declined it.
    bool nextGroupHeld;
    int wantDrawn;
    // Compared with OfferTitle, so "none" means that no offer may be showing.
    const char* wantOffer;
};

class RestartTest : public ProgressionChainTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, ARestartPastTheFirstGroupShowsTheNextOrOffersItAgain) {
    const RestartCase& c = GetParam();
    meta.UnlockGroup(60001);
    meta.world.Give(*meta.content.stars, 20);
    Played({62111, 62112, 62113, 62114});
    meta.areas.TryCompleteArea(meta.content.Area(60111));
    meta.areas.TryUnlockArea(meta.content.Area(60112));
    Played({62121});
    meta.areas.TryCompleteArea(meta.content.Area(60112));
    meta.Command<CompleteAreaGroupValidationCommand>().Run(meta.content.Group(60001), nullptr, nullptr);
    if (c.nextGroupHeld)
        meta.UnlockGroup(60002);
    Start();
    EXPECT_EQ(DrawnArea(), c.wantDrawn);
    EXPECT_EQ(OfferTitle(), c.wantOffer);
    EXPECT_TRUE(IsShown(home()));
}

// With 60002 held, the start moves on to its area 60121 and offers nothing. Without it, home stays
// on 60112, the last area of the finished group, and the next group is offered again.
INSTANTIATE_TEST_SUITE_P(
    Saves, RestartTest,
    testing::Values(RestartCase{"NextGroupTaken", true, 60121, "none"},
                    RestartCase{"NextGroupDeclined", false, 60112, "AreaGroupUnlockedConfirmationView"}),
    [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressionChainTest, ATaskBoughtOnTheBoardReplacesTheBoardsFlow) {
    meta.UnlockGroup(60001);
    meta.world.Give(*meta.content.stars, 1);
    Reward(meta.content.Task(62111).rewards, 10);
    Start();
    home()->OnPlayGame();
    ASSERT_EQ(Top(), "Game");
    auto* button = gameFlow->gameView()->GetComponentInChildren<GameViewTaskButton>(true);
    ASSERT_NE(button, nullptr);
    button->OnOpenTasks();
    ASSERT_TRUE(IsShown(tasks()));
    Buy(62111);
    EXPECT_EQ(Top(), "TaskComplete") << "in the board's place";
    EXPECT_TRUE(Views<View>().size() > 0);
    // A destroyed view can linger until the frame ends, so one already being destroyed counts as
    // gone.
    EXPECT_TRUE(gameFlow->gameView() == nullptr || gameFlow->gameView()->isDestroying());
    CollectTaskRewards();
    // The task's flow took the place of the board's, so its end leads to the main menu and not
    // back to the board.
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_TRUE(IsShown(home()));
}

}  // namespace
