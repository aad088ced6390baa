// Recharges: the four commands and the controller that runs them, on both player models, with
// a game clock the test moves and physics steps for the listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/recharges/RechargeCommands.h"
#include "board/recharges/RechargeableComponentController.h"
#include "board/testing/ManualGameClock.h"
#include "board/testing/TestProducerContent.h"
#include "board/timers/AppointmentListener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "foundation/events/EventBus.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// A complete game around one rechargeable item, the oil, with a live player, a saved profile and a
// clock moved by hand. The order of the members matters: the held descriptions and the board are
// built from the world's descriptions, and the producer content from the board. Tests call GiveOil
// before they touch Oil or Recharge, which dereference what they find.
struct RechargeWorld {
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent board{world.descriptions};
    TestProducerContent content{board};
    ManualGameClock clock;
    std::unique_ptr<RechargeableComponentController> controller;
    std::vector<std::string> events;

    // The clock has to be registered before Start, where the controller looks it up.
    RechargeWorld() { world.locator.Register(&clock); }
    ~RechargeWorld() {
        // The controller goes first, while the user, the services and the engine objects its
        // teardown touches still exist. The clock is unregistered last, while the world's locator
        // is still alive.
        controller.reset();
        engine::SceneManager::Reset();
        runtime.reset();
        world.locator.Unregister(&clock);
    }
    // Both models get the oil as one item under one uid, as a loaded profile has it.
    void GiveOil(int count) {
        world.Give(*content.oil, count);
        Oil()->SetUid(LocalUserNodeExtensions::FindItem(world.save(), TestProducerContent::kOil)->uid);
    }
    RechargeableComponentDescription& OilRecharge() {
        // The game sees the description as const; the cast lets a test change its flags for this
        // world.
        return const_cast<RechargeableComponentDescription&>(
            *content.oil->FindComponentDescription<RechargeableComponentDescription>());
    }
    std::shared_ptr<BaseItem> Oil() { return world.live().FindItem(TestProducerContent::kOil); }
    RechargeableComponent& Recharge() { return *Oil()->FindComponent<RechargeableComponent>(); }
    int Count() { return world.live().GetItemCount(*content.oil); }
    // The game starts: the controller is built and the player is ready.
    void Start() {
        controller = std::make_unique<RechargeableComponentController>();
        controller->AssignServices(world.locator);
        // The handlers are added before OnUserReady, because runs completed while the game was
        // closed are charged inside that call and their events would be missed.
        controller->RechargeStarted.Add([this](RechargeableComponent&) { events.push_back("started"); });
        controller->RechargeableCharged.Add([this](RechargeableComponent&) { events.push_back("charged"); });
        controller->RechargeFailed.Add([this](RechargeableComponent&) { events.push_back("failed"); });
        controller->OnUserReady(world.accountManager.localUser);
    }
    // Seconds of play in frames of 0.1 s; the game clock moves with them.
    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 50.2 s gives 502 frames even if the product
        // falls slightly short of 502.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            // The clock moves before the step, so listeners see the new time in the same frame.
            clock.Advance(0.1);
            runtime->Step(0.1);
        }
    }
    // A recharge that started `ago` seconds before now, on both models.
    void RunningFor(double ago) {
        // The start lies in the past and a run lasts 60 s: with 150 s ago, two runs are complete
        // and the third is 30 s in.
        const engine::DateTime start = clock.now - engine::TimeSpan::FromSeconds(ago);
        Recharge().appointment->Start(start, 60, 0);
        auto node = LocalUserNodeExtensions::FindItem(world.save(), TestProducerContent::kOil);
        auto recharge = ItemNodeExtensions::FindComponent<RechargeableComponentNode>(*node);
        // The saved item may have no recharge record yet; one is then added from the description.
        if (!recharge)
            recharge = std::dynamic_pointer_cast<RechargeableComponentNode>(
                ItemNodeExtensions::AddComponent(*node, OilRecharge()));
        // The saved appointment is made from the live one, so that comparing the two models does
        // not report a difference the test itself caused.
        recharge->appointment = Recharge().appointment->ToAppointmentNode();
    }
    int SavedCount() {
        return ItemNodeExtensions::GetCount(
            *LocalUserNodeExtensions::FindItem(world.save(), TestProducerContent::kOil));
    }
};

// Gives the single-scenario tests one world each. The table tests build a fresh RechargeWorld per
// case instead, so no units or flags carry over between cases.
struct RechargesTest : ::testing::Test, RechargeWorld {};

// Checks the charge for closed time: completed runs are added up to the limit, and the rest of the
// time carries into the next run.
TEST(RechargeTablesTest, RunsThatCompletedWhileTheGameWasClosedAreChargedWhenThePlayerIsReady) {
    struct {
        std::string name;
        int count;
        double closed;
        int want;
        bool full;
        float carriedSeconds;
    } cases[] = {
        {"98 of 100, 150 s closed", 98, 150, 100, true, 0},
        {"50 of 100, 150 s closed", 50, 150, 52, false, 30},
        {"10 runs", 50, 600, 60, false, 0},
        {"10 runs, clamped", 95, 600, 100, true, 0},
    };
    // One run adds one unit here. 150 s make two runs, so 50 becomes 52 with 30 s carried and 98
    // becomes exactly 100; 600 s make ten runs, so 50 becomes 60 with nothing carried, while 95 is
    // held at 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RechargeWorld fresh;
        fresh.GiveOil(c.count);
        fresh.RunningFor(c.closed);
        fresh.Start();
        EXPECT_EQ(fresh.Count(), c.want);
        EXPECT_EQ(fresh.SavedCount(), c.want);
        EXPECT_EQ(fresh.Recharge().appointment->HasStarted(), !c.full);
        EXPECT_EQ(fresh.controller->rechargableComponentsAppointments.size(), c.full ? 0u : 1u);
        // When the stack fills, the charge happens while the listener is being set up, so
        // "charged" comes before "started". Otherwise "started" is the first event.
        EXPECT_EQ(fresh.events.front() == "charged", c.full);
        // Progress is compared for a running timer; a full stack has had its timer reset.
        if (!c.full) {
            EXPECT_NEAR(fresh.Recharge().appointment->GetElapsedTime(fresh.clock.now), c.carriedSeconds,
                        0.01);
        }
        EXPECT_EQ(fresh.world.Differences(), "");
    }
}

TEST_F(RechargesTest, ARunningRechargeAddsOneAmountPerRunUntilTheStackIsFull) {
    GiveOil(98);
    RunningFor(10);
    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    // The run was 10 s in, so it ends after 50 s; the extra 0.2 s puts the check safely past that
    // frame.
    Play(50.2);
    EXPECT_EQ(Count(), 99);
    Play(60);
    EXPECT_EQ(Count(), 100);
    // Reaching 99 raised no event, because the stop command fails below the maximum and the
    // controller passes it no failure callback.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "charged"}));
    EXPECT_FALSE(Recharge().appointment->HasStarted());
    // Two more run lengths add nothing once the recharge has ended.
    Play(120);
    EXPECT_EQ(Count(), 100);
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(RechargesTest, ASkippedRunChargesOneAmountAndTheNextRunKeepsItsProgress) {
    GiveOil(50);
    Start();
    // An amount of 3 tells one amount apart from a count of runs: the skip has to give 53, where
    // the completed runs alone would give 50.
    Recharge().amountToRecharge = 3;
    controller->StartRechargingItem(Oil());
    Play(15);
    Recharge().appointment->ForceSkip();
    EXPECT_EQ(Count(), 53) << "one amount, not the completed runs (none)";
    // The 15 s already played stay on the timer after the skip; the tolerance allows for a frame
    // of 0.1 s.
    EXPECT_NEAR(Recharge().appointment->GetElapsedTime(clock.now), 15, 0.15);
    EXPECT_FALSE(Recharge().appointment->skipped());
}

// Covers the four combinations of the two flags. Each case starts with 5 units and checks the
// timer at 4 and again at 0.
TEST(RechargeTablesTest, ASubtractionStartsTheRechargeAsAutoChargeAndRechargeWhenEmptySay) {
    struct {
        bool autoCharge, whenEmpty;
        bool startsAt4, startsAt0;
    } cases[] = {{true, false, true, true},
                 {true, true, false, true},
                 {false, false, false, false},
                 {false, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.autoCharge) + " " + std::to_string(c.whenEmpty));
        RechargeWorld fresh;
        fresh.OilRecharge().autoCharge = c.autoCharge;
        fresh.OilRecharge().rechargeWhenEmpty = c.whenEmpty;
        fresh.GiveOil(5);
        fresh.Start();
        fresh.world.live().TrySubtractItem(fresh.Oil(), 1, true);
        EXPECT_EQ(fresh.Recharge().appointment->HasStarted(), c.startsAt4);
        // In the first case the timer already runs from the earlier subtraction, so the start
        // asked for here is refused and the timer simply stays started.
        fresh.world.live().TrySubtractItem(fresh.Oil(), 4, true);
        EXPECT_EQ(fresh.Recharge().appointment->HasStarted(), c.startsAt0);
    }
}

// The limit is 100 units, so the start command refuses, the failure event is the only one raised
// and no listener is made.
TEST_F(RechargesTest, AStartOnAFullStackIsRefusedAndReported) {
    GiveOil(100);
    Start();
    controller->StartRechargingItem(Oil());
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(controller->rechargableComponentsAppointments.empty());
}

TEST_F(RechargesTest, ARefillFillsTheStackForItsPriceAndReportsWhatItAdded) {
    GiveOil(30);
    // 25 are given and 15 remain after the refill, so the price is 10.
    world.Give(*content.promoCash, 25);
    Start();
    // Set after Start, so the controller has no listener for this run; the refill alone has to end
    // it.
    RunningFor(20);  // 40 s left of the run
    std::vector<RechargeableItemRefilledEventArgs> refilled;
    world.eventBus.Subscribe<RechargeableItemRefilledEventArgs>(
        [&](engine::Object*, const RechargeableItemRefilledEventArgs& args) { refilled.push_back(args); });
    // Start has to come earlier, since the controller registers this command in AssignServices.
    auto& refill = world.validation->GetCommand<RefillRechargeableItemValidationCommand>();
    bool succeeded = false;
    refill.Run(
        Oil(), clock.now, [&](RechargeableComponent*) { succeeded = true; }, nullptr);
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(Count(), 100);
    ASSERT_EQ(refilled.size(), 1u);
    EXPECT_FLOAT_EQ(refilled[0].timeToNext, 40);
    // The reward counts what was missing, 100 less 30, and not the new total.
    EXPECT_EQ(refilled[0].refillReward->count, 70);
    EXPECT_EQ(world.live().GetItemCount(*content.promoCash), 15);
    EXPECT_FALSE(Recharge().appointment->HasStarted()) << "a full stack ends the recharge";
    EXPECT_EQ(world.Differences(), "");

    bool failed = false;
    // The stack is now full, so the same command fails and the remaining 15 stay untouched.
    refill.Run(Oil(), clock.now, nullptr, [&](RechargeableComponent*) { failed = true; });
    EXPECT_TRUE(failed) << "nothing to refill";
    EXPECT_EQ(world.live().GetItemCount(*content.promoCash), 15) << "nothing paid";
}

TEST_F(RechargesTest, AfterATearDownNoChargeReachesTheOldPlayer) {
    GiveOil(50);
    Start();
    controller->StartRechargingItem(Oil());
    ASSERT_EQ(controller->rechargableComponentsAppointments.size(), 1u);
    controller->TearDown();
    EXPECT_TRUE(controller->rechargableComponentsAppointments.empty());
    // 130 s would complete two runs of 60 s if a listener were left.
    Play(130);
    EXPECT_EQ(Count(), 50) << "no listener charged the old player";
    world.live().TrySubtractItem(Oil(), 1, true);
    // TearDown removes listeners but does not reset the appointment, which still counts as
    // started. It is reset here so that the last check shows whether the next subtraction starts
    // it again.
    Recharge().appointment->Reset(false);
    world.live().TrySubtractItem(Oil(), 1, true);
    EXPECT_FALSE(Recharge().appointment->HasStarted()) << "no subtraction starts a recharge";
}

}  // namespace
