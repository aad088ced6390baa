// The tutorial manager: which tutorial is triggered, one queued run at a time, the completion
// (recorded once, rewards rolled once, the save batch written once at the end), successors,
// runs beside the queue, and starts that cannot be made.
#include "tutorial/manager/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/user/LocalUserNode.h"
#include "tutorial/manager/AddTutorialItemCommand.h"
#include "tutorial/manager/TutorialGameAction.h"
#include "tutorial/manager/testing/TutorialWorld.h"
#include "tutorial/script/TutorialScriptManager.h"

namespace {

using Ids = std::vector<int>;

// Each test gets its own world. Tutorials are added with a pointer to one of the flags as their
// condition, so a test can change whether a requirement holds after the tutorial has been loaded.
class TutorialManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Triggers with the player's context and lets the queue start the run.
    bool TriggerAndStart() {
        const bool found = world.manager->TryTriggerTutorial(world.live());
        world.Frame();
        return found;
    }
    // Finishes the latest script (its root step), as its last step would.
    void FinishScript() {
        // A fatal assertion in a helper only leaves the helper; the calling test goes on and
        // reports the failure.
        ASSERT_NE(world.RootStep(), nullptr);
        world.Frame();  // the script starts its root step in its first frame
        world.RootStep()->Finish();
        // This further frame lets the queue start a successor that the completion has just queued.
        world.Frame();
    }
    // Adds the action that is current to those still waiting, so one running tutorial with nothing
    // behind it gives 1. Actions are counted whatever their type.
    int QueuedTutorialActions() const {
        int count = world.queue.currentGameAction() ? 1 : 0;
        return count + static_cast<int>(world.queue.gameActions().size());
    }

    TutorialWorld world;
    bool on = true;
    bool off = false;
};

// The second and third triggers find tutorial 70001 again, as it is not completed yet, and return
// true while QueueTutorial declines to add another action. Once 70001 is recorded, the same walk
// passes over it and reaches 70002.
TEST_F(TutorialManagerTest, TheFirstTriggerableTutorialInLinkOrderIsQueuedAlone) {
    CodeTutorialDescription& a = world.AddTutorial(70001, &on);
    CodeTutorialDescription& b = world.AddTutorial(70002, &on);
    world.LoadUser();
    ASSERT_EQ(world.manager->tutorials.size(), 2u);

    EXPECT_TRUE(world.manager->TryTriggerTutorial(world.live()));
    EXPECT_TRUE(world.manager->TryTriggerTutorial(world.live())) << "found, though nothing more is queued";
    EXPECT_EQ(QueuedTutorialActions(), 1);
    world.Frame();
    EXPECT_EQ(world.manager->currentTutorial, &a);
    EXPECT_EQ(a.made, 1);
    EXPECT_TRUE(world.manager->TryTriggerTutorial(world.live())) << "while A runs";
    EXPECT_EQ(QueuedTutorialActions(), 1);

    FinishScript();
    EXPECT_EQ(world.Completed(), Ids({70001}));
    EXPECT_EQ(world.queue.currentGameAction(), nullptr) << "the completion released the queue";
    EXPECT_TRUE(TriggerAndStart());
    EXPECT_EQ(world.manager->currentTutorial, &b);
    EXPECT_EQ(b.made, 1);
}

// Triggers through the overload that takes a tutorial, so the other tutorials in the list play no
// part. For 70001 the second attempt is refused and its script count stays at 1; for 70002 it is
// accepted and the count reaches 2.
TEST_F(TutorialManagerTest, CompletedTutorialsAreTriggeredAgainOnlyWhenRepeatable) {
    struct {
        int id;
        bool repeatable;
        bool triggeredAgain;
    } cases[] = {{70001, false, false}, {70002, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CodeTutorialDescription& tutorial = world.AddTutorial(c.id, &on);
        tutorial.repeatable = c.repeatable;
        world.LoadUser();
        ASSERT_TRUE(world.manager->TryTriggerTutorial(&tutorial, world.context.get()));
        world.Frame();
        FinishScript();
        ASSERT_TRUE(world.manager->HasCompleted(&tutorial));
        EXPECT_EQ(world.manager->CanTutorialBeTriggered(&tutorial, world.context.get()), c.triggeredAgain);
        EXPECT_EQ(world.manager->TryTriggerTutorial(&tutorial, world.context.get()), c.triggeredAgain);
        world.Frame();
        EXPECT_EQ(tutorial.made, c.triggeredAgain ? 2 : 1);
        // The repeated run is finished too, so that no run or queued action is left over from the
        // case.
        if (c.triggeredAgain)
            FinishScript();
    }
}

TEST_F(TutorialManagerTest, RequirementsThatDoNotHoldKeepATutorialBack) {
    world.AddTutorial(70001, &off);
    world.LoadUser();
    EXPECT_FALSE(world.manager->TryTriggerTutorial(world.live()));
    EXPECT_EQ(QueuedTutorialActions(), 0);
    // The flag is read when the requirement is checked, not when the user is loaded, so the same
    // list now yields the tutorial without another LoadUser.
    off = true;
    EXPECT_TRUE(world.manager->TryTriggerTutorial(world.live()));
}

// The manual flag must be set before LoadUser, which filters the list as it builds it; that leaves
// only 70001 there. The successor does not go through the list: completing 70001 passes its
// nextTutorial directly to the trigger check, and the last frame in FinishScript starts it.
TEST_F(TutorialManagerTest, AManualTutorialRunsOnlyAsASuccessor) {
    CodeTutorialDescription& first = world.AddTutorial(70001, &on);
    CodeTutorialDescription& manual = world.AddTutorial(70002, &on);
    manual.manuallyTriggered = true;
    first.nextTutorial = &manual;
    world.LoadUser();
    ASSERT_EQ(world.manager->tutorials.size(), 1u);

    ASSERT_TRUE(TriggerAndStart());
    FinishScript();
    EXPECT_EQ(world.Completed(), Ids({70001}));
    EXPECT_EQ(world.manager->currentTutorial, &manual) << "the successor started at the next frame";
    EXPECT_EQ(manual.made, 1);
    FinishScript();
    EXPECT_EQ(world.Completed(), Ids({70001, 70002}));
    // 70001 is completed and not repeatable, and 70002 was never listed, so the walk finds
    // nothing.
    EXPECT_FALSE(world.manager->TryTriggerTutorial(world.live())) << "a manual one is never in the list";
}

// The successor's condition is off, so the trigger check fails and the manager falls back to the
// latest listed run. None is left, which clears all three references.
TEST_F(TutorialManagerTest, ASuccessorThatCannotBeTriggeredClearsTheCurrentReferences) {
    CodeTutorialDescription& first = world.AddTutorial(70001, &on);
    CodeTutorialDescription& next = world.AddTutorial(70002, &off);
    first.nextTutorial = &next;
    world.LoadUser();
    ASSERT_TRUE(TriggerAndStart());
    ASSERT_NE(world.manager->currentTutorialScript(), nullptr);
    FinishScript();
    EXPECT_EQ(world.manager->currentTutorial, nullptr);
    EXPECT_EQ(world.manager->currentContext, nullptr);
    EXPECT_EQ(world.manager->currentTutorialScript(), nullptr);
    EXPECT_EQ(next.made, 0);
}

// Two item commands run while the tutorial is going. In the batched case they cause no write and
// the end causes one, 1 in total; in the unbatched case each command writes at once and the
// completion adds its own, 3 in total.
TEST_F(TutorialManagerTest, ABatchedTutorialSavesOnceAtItsEndAndAnUnbatchedOneSavesAsItGoes) {
    const ItemDescription& coins = world.descriptions.AddStackable(10031, "Coins", 0, true);
    struct {
        const char* name;
        bool preventBatching;
        int writesWhileRunning;
    } cases[] = {{"batched", false, 0}, {"unbatched", true, 2}};
    // Each case gets a new id because the cases share one world: by the second, 70001 is
    // completed, so the trigger walk passes on to 70002.
    int id = 70001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CodeTutorialDescription& tutorial = world.AddTutorial(id++, &on);
        tutorial.preventBatching = c.preventBatching;
        world.LoadUser();
        ASSERT_TRUE(TriggerAndStart());
        // Taken after the start, so that only writes made during the run and at its end are
        // compared.
        const int before = world.store->writes();
        for (int i = 0; i < 2; ++i)
            world.validation->GetCommand<AddTutorialItemCommand>().Run(&coins, 5, nullptr, nullptr);
        EXPECT_EQ(world.store->writes() - before, c.writesWhileRunning);
        FinishScript();
        EXPECT_EQ(world.store->writes() - before, c.writesWhileRunning + 1) << "the completion's save";
        EXPECT_FALSE(world.validation->isBatching);
        EXPECT_EQ(world.SavedCompleted().back(), tutorial.Id());
    }
}

// Twenty tutorials each pay 3 coins at a chance of one half, so the total can be anything from 0
// to 60. If the live model and the save rolled separately, their totals would probably drift
// apart; an empty difference shows that both used the same rolls.
TEST_F(TutorialManagerTest, RewardsAreRolledOnceForTheLiveModelAndTheSave) {
    const ItemDescription& coins = world.descriptions.AddStackable(10031, "Coins", 0, true);
    world.Give(coins, 0);
    for (int id = 70001; id <= 70020; ++id) {
        CodeTutorialDescription& tutorial = world.AddTutorial(id, &on);
        auto reward = std::make_shared<ResourceRewardDescription>();
        reward->resourceItemDescription = &coins;
        reward->count = 3;
        reward->chance = 0.5f;
        tutorial.rewards.rewards.push_back(reward);
    }
    world.LoadUser();
    // The list is loaded once. Each completed tutorial is passed over by the next trigger, so
    // every pass runs the following id.
    for (int id = 70001; id <= 70020; ++id) {
        ASSERT_TRUE(TriggerAndStart());
        FinishScript();
    }
    EXPECT_EQ(world.Completed().size(), 20u);
    EXPECT_EQ(world.Differences(), "");
}

// On the second pass the completion command refuses, because the id is already recorded. The
// manager's failure callback sees that and still tears the run down: the event is raised twice,
// while the id and the 4 coins are given once.
TEST_F(TutorialManagerTest, ARepeatableTutorialDoneAgainIsTornDownWithoutASecondRecord) {
    CodeTutorialDescription& tutorial = world.AddTutorial(70001, &on);
    tutorial.repeatable = true;
    const ItemDescription& coins = world.descriptions.AddStackable(10031, "Coins", 0, true);
    auto reward = std::make_shared<ResourceRewardDescription>();
    reward->resourceItemDescription = &coins;
    reward->count = 4;
    tutorial.rewards.rewards.push_back(reward);
    world.LoadUser();
    int completions = 0;
    world.manager->CompletedTutorialEvent.Add([&](const TutorialDescription&) { ++completions; });
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(TriggerAndStart());
        FinishScript();
    }
    EXPECT_EQ(world.Completed(), Ids({70001}));
    EXPECT_EQ(world.live().GetItemCount(coins), 4) << "paid once";
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(world.queue.currentGameAction(), nullptr);
    EXPECT_FALSE(world.validation->isBatching);
    EXPECT_EQ(world.manager->currentTutorialScript(), nullptr);
}

// Two runs overlap: 70001 through the queue and 70008 beside it. Each must record its own id when
// its script finishes, although the current references name only the later one, and only the
// queued run may release the queue.
TEST_F(TutorialManagerTest, AHintRunBesideAQueuedRunCompletesItsOwnTutorialAndTheQueueIsReleasedOnce) {
    CodeTutorialDescription& queued = world.AddTutorial(70001, &on);
    CodeTutorialDescription& hint = world.AddTutorial(70008);
    hint.manuallyTriggered = true;
    world.LoadUser();
    ASSERT_TRUE(TriggerAndStart());
    TutorialScriptManager* queuedScript = world.manager->currentTutorialScript();
    // Starts at once without a frame of the queue, so the hint's script is already the current one
    // on the next line. Both scripts are fetched here because each is finished by hand later.
    world.manager->StartTutorial(&hint, world.context.get());
    TutorialScriptManager* hintScript = world.manager->currentTutorialScript();
    ASSERT_NE(queuedScript, hintScript);
    world.Frame();

    // The queued script finishes first: its own tutorial is recorded, the hint goes on.
    queuedScript->scriptStep->Finish();
    // No frame is run after Finish: the recording and the teardown happen inside the call.
    EXPECT_EQ(world.Completed(), Ids({70001}));
    EXPECT_EQ(world.queue.currentGameAction(), nullptr);
    EXPECT_TRUE(world.validation->isBatching) << "the hint run still holds the batch";
    EXPECT_EQ(world.manager->currentTutorial, &hint);
    // A new queued run starts while the hint is still going, so the listed runs are now 70008 and
    // then 70002, both in the batch.
    world.AddTutorial(70002, &on);
    world.LoadUser();
    ASSERT_TRUE(TriggerAndStart());
    ASSERT_NE(world.queue.currentGameAction(), nullptr);

    // The hint's completion leaves the new queued run alone.
    hintScript->scriptStep->Finish();
    EXPECT_EQ(world.Completed(), Ids({70001, 70008}));
    EXPECT_NE(world.queue.currentGameAction(), nullptr);
    // The hint has left the batch, but 70002 is still in it.
    EXPECT_TRUE(world.validation->isBatching);
    (void)queued;
}

// The hint is interrupted by its tutorial, not by being the latest run. Both scripts have had
// their first frame, so the hint finishes and is recorded within the call, and 70001 keeps its
// place on the queue.
TEST_F(TutorialManagerTest, InterruptingOneTutorialLeavesAnotherRunning) {
    world.AddTutorial(70001, &on);
    CodeTutorialDescription& hint = world.AddTutorial(70008);
    hint.manuallyTriggered = true;
    world.LoadUser();
    ASSERT_TRUE(TriggerAndStart());
    world.manager->StartTutorial(&hint, world.context.get());
    world.Frame();
    world.manager->InterruptTutorial(&hint);
    EXPECT_EQ(world.Completed(), Ids({70008}));
    EXPECT_NE(world.queue.currentGameAction(), nullptr) << "the queued run goes on";
}

// An interruption that comes before the script has started must not be lost: the run stays listed,
// then finishes and is recorded once frames run. Both ways to interrupt are covered.
TEST_F(TutorialManagerTest, ATutorialInterruptedInTheFrameItStartedFinishesOnceItsScriptStarts) {
    CodeTutorialDescription& first = world.AddTutorial(70008);
    CodeTutorialDescription& second = world.AddTutorial(70009);
    first.manuallyTriggered = second.manuallyTriggered = true;
    world.LoadUser();
    // Each interrupted before its script's first frame, which starts the root step: by its
    // tutorial, then as the latest run.
    world.manager->StartTutorial(&first, world.context.get());
    world.manager->InterruptTutorial(&first);
    world.Frame();
    EXPECT_EQ(world.Completed(), Ids({70008})) << "it skips ahead at its start and is recorded";
    EXPECT_FALSE(world.manager->IsRunning(&first)) << "nothing of it runs later";
    world.manager->StartTutorial(&second, world.context.get());
    world.manager->InterruptTutorial();
    world.Frame();
    world.Frame();
    EXPECT_EQ(world.Completed(), Ids({70008, 70009}));
    EXPECT_FALSE(world.manager->IsRunning(&second));
    EXPECT_EQ(world.manager->currentTutorialScript(), nullptr);
}

// Covers the two ways in which making the script can fail: it returns none, or it throws. Either
// way the manager undoes the start, so the batch is closed, the queue is released and nothing is
// recorded.
TEST_F(TutorialManagerTest, AScriptThatCannotBeMadeUndoesTheStart) {
    struct {
        const char* name;
        bool fails;
        bool throws;
    } cases[] = {{"no script", true, false}, {"the making throws", false, true}};
    int id = 70001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CodeTutorialDescription& broken = world.AddTutorial(id++, &on);
        broken.failScript = c.fails;
        broken.throwScript = c.throws;
        world.LoadUser();
        // Names the tutorial instead of walking the list: the failed 70001 is not completed, so in
        // the second case the walk would find it again before 70002.
        ASSERT_TRUE(world.manager->TryTriggerTutorial(&broken, world.context.get()));
        world.Frame();
        // The script was asked for once, so the run really started and was undone afterwards, not
        // refused at the trigger.
        EXPECT_EQ(broken.made, 1);
        EXPECT_FALSE(world.validation->isBatching);
        EXPECT_EQ(world.queue.currentGameAction(), nullptr);
        EXPECT_EQ(world.Completed(), Ids());
        EXPECT_EQ(world.manager->currentTutorial, nullptr);
    }
}

// A plain ItemNode under the state description's id has the wrong class for a tutorial record, and
// the load throws instead of dropping it, which would lose the completed ids unnoticed.
TEST_F(TutorialManagerTest, ATutorialStateRecordOfAnotherClassFailsTheUserLoad) {
    LocalUserNode saved;
    auto damaged = std::make_shared<ItemNode>();
    damaged->id = world.stateDescription->Id();
    damaged->uid = 7;
    saved.items.push_back(damaged);
    LocalUser user(world.database, world.validation.get(), nullptr);
    EXPECT_THROW(user.FromNode(saved), Halvorn::InvalidCastException);

    // The counterpart with the right class loads under the same id, so the exception above comes
    // from the class. The ids are listed out of numeric order to show that loading keeps their
    // order.
    auto good = std::make_shared<TutorialStateItemNode>();
    good->id = world.stateDescription->Id();
    good->uid = 8;
    good->completedIds = {70002, 70001};
    LocalUserNode fine;
    fine.items.push_back(good);
    LocalUser reader(world.database, world.validation.get(), nullptr);
    reader.FromNode(fine);
    EXPECT_EQ(reader.FindItem<TutorialStateItem>()->completedIds, Ids({70002, 70001}));
}

}  // namespace
