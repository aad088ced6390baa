/*
 * Runs the controller, its commands, the event items and two widgets against a test world that
 * holds both a live player model and its save. The fixture sets up two events and one controller,
 * and collects what the controller raises in lists. A test typically starts an event, gives tokens
 * or moves time, then checks the lists and the two copies of the state. Giving tokens alone moves
 * no milestone: that takes a progress try, and completion needs the clock to reach the event's
 * end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/consumables/ItemConsumedEventArgs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/events/TimedEventArgs.h"
#include "meta/events/TimedEventCommands.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventRegistration.h"
#include "meta/events/TimedEventsController.h"
#include "meta/events/views/TimedEventWidgets.h"
#include "meta/testing/MetaCommandWorld.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/widgets/ProgressBar.h"

namespace {

constexpr int kCoins = ItemIdConstants::COIN_CURRENCY_ID;
constexpr int kTokens = ItemIdConstants::EVENT_TOKEN_CURRENCY_ID;
constexpr int kOil = 10050;
constexpr int kFestival = 80001;
constexpr int kOtherEvent = 80002;
// In seconds, the unit of both the clock's Advance and an event's duration: 86400, so an event of
// three days lasts 259200.
constexpr int kOneDay = 24 * 60 * 60;

// An event of three milestones at 10, 25 and 50 tokens. Each reached milestone pays coins at
// once; at completion milestone 0 adds 20 oil and 5 coins, milestone 1 adds 7 coins and 10 oil,
// milestone 2 (never reached) 1000 coins.
class TimedEventsTest : public ::testing::Test {
  protected:
    TimedEventsTest() {
        RegisterTimedEventTypes();
        coins = &world.descriptions.AddStackable(kCoins, "Coins", 0, true);
        tokens = &world.descriptions.AddStackable(kTokens, "FireflyTokens", 0, true);
        oil = &world.descriptions.AddStackable(kOil, "Oil", 0, true);
        festival = &AddEvent(kFestival, "FireflyFestival");
        other = &AddEvent(kOtherEvent, "LanternNight");
        controller.AssignServices(world.locator);
        controller.EventStarted.Add([this](const auto& item) { started.push_back(item); });
        controller.EventProgressed.Add([this](const auto& item) { progressed.push_back(item); });
        controller.EventExpired.Add([this](const auto& item) { expired.push_back(item); });
        controller.EventCompleted.Add([this](const auto& item) { completed.push_back(item); });
        world.eventBus.Subscribe<TimedEventRewardArgs>(
            [this](engine::Object*, const TimedEventRewardArgs& args) {
                // Keeps addresses rather than copies, so a test can tell which milestone's rewards
                // were posted.
                rewardPosts.push_back(args.rewards);
            });
    }

    TimedEventItemDescription& AddEvent(int id, const std::string& name) {
        auto description = std::make_shared<TimedEventItemDescription>();
        description->id = id;
        description->name = name;
        description->duration = 3 * kOneDay;
        // Targets are totals since the start, so the steps are 10, 15 and 25 tokens. The first two
        // completion lists name oil and coins in opposite order, which lets a test see the order
        // of the merged result.
        for (const auto& [target, progressCoins, complete] :
             std::vector<std::tuple<int, int, RewardsDescription>>{
                 {10, 1, Resources({{oil, 20}, {coins, 5}})},
                 {25, 2, Resources({{coins, 7}, {oil, 10}})},
                 {50, 3, Resources({{coins, 1000}})}}) {
            TimedEventMilestone milestone;
            milestone.tokenCount = target;
            milestone.progressRewards = Resources({{coins, progressCoins}});
            milestone.completeRewards = complete;
            description->milestones.push_back(milestone);
        }
        return world.descriptions.Add(description);
    }

    // Live reads the running player model and Saved reads the save, so a test can check that a
    // command changed both alike.
    int Live(const ItemDescription& description) { return world.live().GetItemCount(description); }
    int Saved(const ItemDescription& description) {
        return LocalUserNodeExtensions::GetItemCount(world.save(), description);
    }
    // Hands out the save's own node, so writing through the pointer changes the save; null when
    // the event was never started.
    std::shared_ptr<TimedEventItemNode> SavedEvent(int id) {
        return LocalUserNodeExtensions::FindItem<TimedEventItemNode>(world.save(), id);
    }
    void GiveTokens(int count) { world.Give(*tokens, count); }

    // Declared before the controller so that it is destroyed after it: the controller's destructor
    // still uses the world's event bus and routine manager.
    MetaCommandWorld world;
    TimedEventsController controller;
    const ItemDescription* coins = nullptr;
    const ItemDescription* tokens = nullptr;
    const ItemDescription* oil = nullptr;
    const TimedEventItemDescription* festival = nullptr;
    const TimedEventItemDescription* other = nullptr;
    std::vector<TimedEventsController::ItemPtr> started, progressed, expired, completed;
    std::vector<const RewardsDescription*> rewardPosts;
};

TEST_F(TimedEventsTest, AStartResetsTheTokensAndRunsTheEventOnTheGameClock) {
    // Twelve tokens are more than the first target of 10, so without the reset at the start the
    // new event would have its first milestone for nothing.
    GiveTokens(12);
    controller.TryStartEvent(festival);

    ASSERT_EQ(started.size(), 1u);
    const auto item = controller.currentEvent();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(started.front(), item);
    EXPECT_EQ(Live(*tokens), 0);
    EXPECT_EQ(Saved(*tokens), 0);
    EXPECT_TRUE(controller.hasActiveEvent());
    EXPECT_EQ(item->milestoneIndex, 0);
    const auto node = SavedEvent(kFestival);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->IsActive(world.clock.NowUtc()));
    EXPECT_TRUE(controller.isWatchingEvent());
    EXPECT_EQ(world.Differences(), "");
}

// When the scenes go, the routine manager's object may be destroyed before the controller (the
// start's services end after it): the watcher went with its manager, which is not called again.
TEST_F(TimedEventsTest, AControllerThatOutlivesItsRoutineManagerDoesNotCallItAgain) {
    controller.TryStartEvent(festival);
    ASSERT_TRUE(controller.isWatchingEvent());
    // The controller keeps its raw manager pointer, but its ref now reads null, so its destructor
    // drops the watcher's handle without calling the manager.
    engine::DestroyImmediate(world.routines->gameObject());
    world.routines = nullptr;
    // The controller goes at the end of the test, after its manager.
}

TEST_F(TimedEventsTest, ThirtyTokensReachTwoMilestonesInTwoRunsAndNeverTheThird) {
    controller.TryStartEvent(festival);
    GiveTokens(30);

    // Thirty tokens pass both 10 and 25, yet each run takes one step only: index 0 to 1 here, 1 to
    // 2 in the next.
    controller.TryProgressEvent();
    EXPECT_EQ(controller.currentEvent()->milestoneIndex, 1);
    controller.TryProgressEvent();
    EXPECT_EQ(controller.currentEvent()->milestoneIndex, 2);
    // Now 130 tokens exceed the last target of 50, but the index already stands on the last
    // milestone. It stays at 2, and that milestone's 3 progress coins are not paid.
    GiveTokens(100);
    controller.TryProgressEvent();
    controller.TryProgressEvent();

    EXPECT_EQ(controller.currentEvent()->milestoneIndex, 2);
    EXPECT_EQ(SavedEvent(kFestival)->milestoneIndex, 2);
    EXPECT_EQ(progressed.size(), 2u);
    ASSERT_EQ(rewardPosts.size(), 2u);
    EXPECT_EQ(rewardPosts[0], &festival->milestones[0].progressRewards);
    EXPECT_EQ(rewardPosts[1], &festival->milestones[1].progressRewards);
    EXPECT_EQ(Live(*coins), 1 + 2);
    EXPECT_EQ(Saved(*coins), 1 + 2);
    EXPECT_EQ(Live(*tokens), 130) << "tokens are counted, never spent";
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(TimedEventsTest, TheTokenValuesCountWithinTheCurrentStep) {
    controller.TryStartEvent(festival);
    GiveTokens(30);
    controller.TryProgressEvent();
    controller.TryProgressEvent();

    EXPECT_EQ(controller.milestoneLevel(), 3);
    // The two values of 25 have different sources: this one is milestone 1's total, the next is
    // the step 50 - 25. The 30 tokens then leave 30 - 25 = 5 in the step, and 5 / 25 = 0.2.
    EXPECT_EQ(controller.previousTokenTarget(), 25);
    EXPECT_EQ(controller.currentTokenTarget(), 25);
    EXPECT_EQ(controller.tokenCount(), 5);
    EXPECT_FLOAT_EQ(controller.progressToNextMilestone(), 0.2f);
}

TEST_F(TimedEventsTest, ConsumedItemsProgressOnlyWhileTokensAreWatched) {
    controller.TryStartEvent(festival);
    GiveTokens(10);
    // The tokens already reach the first target, but nothing listens to the bus yet, so the index
    // has to stay at 0.
    world.eventBus.Post(nullptr, ItemConsumedEventArgs(tokens));
    EXPECT_EQ(controller.currentEvent()->milestoneIndex, 0);

    controller.StartWatchingTokens();
    EXPECT_EQ(controller.currentEvent()->milestoneIndex, 1) << "watching starts with one try";
    // Brings the total to 10 + 15 = 25, exactly the second target, which shows that meeting a
    // target is enough. The posted item serves only as a trigger: the controller does not look at
    // which item was consumed.
    GiveTokens(15);
    world.eventBus.Post(nullptr, ItemConsumedEventArgs(tokens));
    EXPECT_EQ(controller.currentEvent()->milestoneIndex, 2);

    controller.StopWatchingTokens();
    EXPECT_EQ(progressed.size(), 2u);
}

TEST_F(TimedEventsTest, CompletionPaysTheReachedMilestonesMergedByItem) {
    controller.TryStartEvent(festival);
    GiveTokens(30);
    controller.TryProgressEvent();
    controller.TryProgressEvent();
    // The two progress runs have already paid 1 + 2 coins, which must be kept apart from what
    // completion pays.
    const int coinsBefore = Live(*coins);

    controller.TryCompleteEvent();
    EXPECT_TRUE(completed.empty()) << "not before the event's time is up";

    world.clock.Advance(3 * kOneDay);
    // At index 2 the milestones before it are 0 and 1. Their rewards merge to 20 + 10 = 30 oil and
    // 5 + 7 = 12 coins, in the order in which the items first appear. The payment below has to
    // match these shown counts.
    const auto shown = controller.currentEvent()->GetPreviousMilestonesCompleteRewards();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->itemDescription, oil);
    EXPECT_EQ(shown[0]->count, 30);
    EXPECT_EQ(shown[1]->itemDescription, coins);
    EXPECT_EQ(shown[1]->count, 12);

    controller.TryCompleteEvent();
    ASSERT_EQ(completed.size(), 1u);
    // The item arrives through the callback's argument; the controller itself no longer has a
    // current event at this point.
    EXPECT_TRUE(completed.front()->isComplete);
    EXPECT_FALSE(controller.hasEvent());
    EXPECT_EQ(Live(*oil), 30);
    EXPECT_EQ(Live(*coins), coinsBefore + 12);
    EXPECT_TRUE(SavedEvent(kFestival)->isComplete);
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(TimedEventsTest, CompletionBeforeAnyMilestonePaysNothingAndStillCompletes) {
    controller.TryStartEvent(festival);
    // The index is still 0, so there is no earlier milestone to pay for. Reaching the end exactly,
    // with no second beyond it, already counts as expired.
    world.clock.Advance(3 * kOneDay);
    controller.TryCompleteEvent();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(Live(*coins), 0);
    EXPECT_EQ(Live(*oil), 0);
    EXPECT_TRUE(SavedEvent(kFestival)->isComplete);
}

TEST_F(TimedEventsTest, TheWatcherRaisesExpiryOnceWithinASecondOfTheEnd) {
    controller.TryStartEvent(festival);
    // Two seconds are left, and Pass moves the clock along with the routines. After the first 1.5
    // seconds half a second still remains, so the watcher's look finds the event running; after 3
    // seconds in all the end is one second past.
    world.clock.Advance(3 * kOneDay - 2);
    world.Pass(1.5);
    EXPECT_TRUE(expired.empty());
    world.Pass(1.5);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_FALSE(controller.isWatchingEvent());
    // Further time would raise the event again if the routine had not ended with the first expiry.
    world.Pass(3);
    EXPECT_EQ(expired.size(), 1u);
}

TEST_F(TimedEventsTest, AnEventThatEndedWhileTheGameWasClosedIsExpiredWithoutExpiryEvent) {
    controller.TryStartEvent(festival);
    // Held from before the restart, so the last check proves that the new controller's completion
    // reaches this same saved record.
    const auto record = SavedEvent(kFestival);

    // The next start: a new player model read from the save, the clock days later.
    world.clock.Advance(4 * kOneDay);
    world.accountManager.localUser =
        std::make_shared<LocalUser>(world.database, world.validation.get(), nullptr);
    world.live().FromNode(world.save());
    // The first controller registered these three commands; they make way for the ones the
    // restarted controller registers for itself.
    world.validation->UnregisterCommand<StartTimedEventValidationCommand>();
    world.validation->UnregisterCommand<CompleteTimedEventValidationCommand>();
    world.validation->UnregisterCommand<ProgressTimedEventValidationCommand>();
    TimedEventsController restarted;
    // Separate lists are needed because the fixture's controller is still alive with its own
    // watcher and reports to the fixture's lists.
    std::vector<TimedEventsController::ItemPtr> restartedExpired, restartedCompleted;
    restarted.EventExpired.Add([&](const auto& item) { restartedExpired.push_back(item); });
    restarted.EventCompleted.Add([&](const auto& item) { restartedCompleted.push_back(item); });
    restarted.AssignServices(world.locator);

    EXPECT_TRUE(restarted.hasExpiredEvent());
    // AssignServices starts a watcher only for an active event. This one ended a day earlier, so
    // no expiry is raised, yet completion remains possible.
    EXPECT_FALSE(restarted.isWatchingEvent());
    world.Pass(2);
    EXPECT_TRUE(restartedExpired.empty());
    restarted.TryCompleteEvent();
    EXPECT_EQ(restartedCompleted.size(), 1u);
    EXPECT_TRUE(record->isComplete);
}

TEST_F(TimedEventsTest, AnEventRunsOncePerProfileAndOnlyOneIsCurrent) {
    controller.TryStartEvent(festival);
    // Refused by the controller before any command runs, because the festival is still current.
    controller.TryStartEvent(other);
    EXPECT_EQ(started.size(), 1u) << "another event is current";
    EXPECT_FALSE(world.live().HasItem(kOtherEvent));

    world.clock.Advance(3 * kOneDay);
    controller.TryCompleteEvent();
    const auto completedItem = completed.front();
    // No event is current now, so the controller does run the command; it is the command that
    // refuses, as the player already has this event's item. The completed item must remain the
    // only one.
    controller.TryStartEvent(festival);
    EXPECT_EQ(started.size(), 1u) << "a second start of the same event fails";
    EXPECT_EQ(world.live().FindItems(kFestival).size(), 1u);
    EXPECT_TRUE(completedItem->isComplete);

    controller.TryStartEvent(other);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(controller.currentEvent()->itemDescription(), other);
}

TEST_F(TimedEventsTest, ADamagedSavedMilestoneIndexIsKeptInsideTheMilestones) {
    controller.TryStartEvent(festival);
    GiveTokens(60);
    // Far outside the valid indexes 0 to 2 of the three milestones.
    SavedEvent(kFestival)->milestoneIndex = 99;
    // The live item still has its good index, so it is replaced by one read from the damaged node.
    world.live().Remove(world.live().FindItem(kFestival));
    auto reread = festival->CreateItem();
    reread->ReadItemNode(*SavedEvent(kFestival));
    world.live().StoreItem(kFestival, reread);
    const auto item = std::dynamic_pointer_cast<TimedEventItem>(reread);

    // The index is brought down to the last milestone, which therefore has no next one. The
    // helpers that work on the saved node must agree with this.
    EXPECT_EQ(item->milestoneIndex, 2);
    EXPECT_EQ(item->currentMilestone(), &festival->milestones[2]);
    EXPECT_EQ(item->nextMilestone(), nullptr);
    const auto& node = *SavedEvent(kFestival);
    EXPECT_EQ(TimedEventItemNodeExtensions::GetCurrentMilestone(node, *festival), &festival->milestones[2]);
    EXPECT_EQ(TimedEventItemNodeExtensions::GetNextMilestone(node, *festival), nullptr);
    EXPECT_EQ(festival->GetPreviousMilestonesCompleteRewards(99, world.live()).size(), 2u)
        << "the complete rewards of milestones 0 and 1, never of a milestone past the list";
}

TEST_F(TimedEventsTest, ACommandWithoutAnEventCallsOnlyItsFailureCallback) {
    auto& command = world.validation->GetCommand<ProgressTimedEventValidationCommand>();
    int failures = 0, successes = 0;
    // With neither a description nor a started event the command cannot succeed. The success
    // callback comes first and the failure callback second; exactly one call in total is expected.
    command.Run(
        nullptr, [&] { ++successes; }, [&] { ++failures; }, false);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_THROW(command.OnlineValidation(), Halvorn::NotImplementedException);
}

TEST_F(TimedEventsTest, MilestoneEntriesShowTheirStateAroundTheMilestoneCountedTowards) {
    controller.TryStartEvent(festival);
    GiveTokens(30);
    controller.TryProgressEvent();
    controller.TryProgressEvent();
    const auto item = controller.currentEvent();
    ASSERT_EQ(item->milestoneIndex, 2);

    auto object = engine::GameObject::CreateDetached("Entry");
    auto* entry = object->AddComponent<TimedEventMilestoneEntry>();
    auto* number = object->AddComponent<engine::Text>();
    entry->entryNumberTexts = {number};
    // One child object for each state, so that Init can show the matching one and hide the other
    // three.
    for (auto state : {TimedEventMilestoneEntryState::Locked, TimedEventMilestoneEntryState::Next,
                       TimedEventMilestoneEntryState::Current, TimedEventMilestoneEntryState::Completed}) {
        auto* child =
            engine::GameObject::Create("State" + std::to_string(static_cast<int>(state)), object.get());
        auto* display = child->AddComponent<TimedEventMilestoneEntryStateDisplay>();
        display->state = state;
        entry->stateDisplays.push_back(display);
    }
    // The index is 2, the milestone being counted towards, and that one is Next. Current is the
    // last one reached, 1; anything before it is Completed and anything after Next is Locked.
    // Index 3 lies past the three milestones and still has to give a state.
    struct {
        int index;
        TimedEventMilestoneEntryState want;
    } cases[] = {{0, TimedEventMilestoneEntryState::Completed},
                 {1, TimedEventMilestoneEntryState::Current},
                 {2, TimedEventMilestoneEntryState::Next},
                 {3, TimedEventMilestoneEntryState::Locked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        entry->Init(*item, c.index);
        EXPECT_EQ(entry->state(), c.want);
        EXPECT_EQ(number->text(), std::to_string(c.index + 1));
        for (const auto& display : entry->stateDisplays)
            EXPECT_EQ(display.Get()->gameObject()->activeSelf(), display.Get()->state == c.want);
    }
}

TEST_F(TimedEventsTest, TheTokenDisplayCountsTheCurrentStepAndMovesItsBar) {
    // The display looks the controller up through the locator, so it has to be registered before
    // the display's AssignServices.
    world.locator.Register(&controller);
    controller.TryStartEvent(festival);
    GiveTokens(30);
    controller.TryProgressEvent();
    controller.TryProgressEvent();

    auto* object = engine::GameObject::Create<engine::RectTransform>("Tokens");
    auto* display = object->AddComponent<TimedEventTokenProgressDisplay>();
    auto* level = engine::GameObject::Create("Level", object)->AddComponent<engine::Text>();
    auto* label = engine::GameObject::Create("Label", object)->AddComponent<engine::Text>();
    auto* bar = object->AddComponent<ProgressBar>();
    display->levelLabel = level;
    display->progressBarLabel = label;
    display->progressBar = bar;
    display->AssignServices(world.locator);
    // The texts are right at once, while the bar is still moving towards 5 / 25 = 0.2 and gets
    // there within the 1.25 seconds passed below.
    EXPECT_EQ(level->text(), "3");
    EXPECT_EQ(label->text(), "5/25");
    EXPECT_TRUE(display->isRefreshing());
    world.Pass(1.25);
    EXPECT_FALSE(display->isRefreshing());
    EXPECT_NEAR(bar->progress(), 0.2f, 1e-4);
}

}  // namespace
