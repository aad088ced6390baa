// Generators on a board screen: the cycle of a tap generator, the timer a display or skip picks,
// and an automatic generator waiting for room, with a game clock the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/commands/GestureCommands.h"
#include "board/commands/SlotItemCommands.h"
#include "board/producers/GeneratorBehaviours.h"
#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/ProducerBehaviourController.h"
#include "board/recharges/RechargeableComponentController.h"
#include "board/templates/ItemFeatureParts.h"
#include "board/testing/BoardScreenFixture.h"
#include "board/testing/ManualGameClock.h"
#include "board/testing/TestProducerContent.h"
#include "board/timers/AppointmentListener.h"
#include "board/views/BoardItemDisplay.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// The lifetime test also uses kBed + 1, which is 31002, so that id must stay free of other items.
constexpr int kBed = 31001;
constexpr int kHive = 31021;

// A board screen with generator content, a clock moved by hand and working recharges. The random
// source is seeded so that outcomes repeat from run to run.
struct GeneratorScreen : BoardScreenFixture {
    TestProducerContent producers{content};
    ManualGameClock clock;
    RechargeableComponentController recharges;
    engine::ScopedRandomSource seeded{std::make_shared<engine::SeededRandom>(9)};

    GeneratorScreen() {
        ItemFeatureParts::Add();
        // Registered before the recharge controller is given the locator, so the controller can
        // find the clock there.
        world.locator.Register(&clock);
        recharges.AssignServices(world.locator);
        world.locator.Register(&recharges);
        recharges.OnUserReady(world.accountManager.localUser);
    }
    // The recharge listeners go before the scene does.
    void TearDown() override {
        recharges.TearDown();
        BoardScreenFixture::TearDown();
    }
    ~GeneratorScreen() override {
        // The locator refers to members that die right after this body, while the locator itself
        // lives on in the base class, so both must be taken out here.
        world.locator.Unregister(&recharges);
        world.locator.Unregister(&clock);
        ItemFeatureParts::Remove();
    }
    // Both models get the oil as one item under one uid, as a loaded profile has it.
    void GiveOil(int count) {
        world.Give(*producers.oil, count);
        world.live()
            .FindItem(TestProducerContent::kOil)
            ->SetUid(LocalUserNodeExtensions::FindItem(world.save(), TestProducerContent::kOil)->uid);
    }
    void Place(int id, int x, int y) {
        world.validation->GetCommand<CreateSlotItemCommand>().Run(&slot(x, y), id, nullptr, nullptr);
        Frame();
    }
    GeneratorItemComponent& GeneratorAt(int x, int y) {
        return *slot(x, y).item->FindComponent<GeneratorItemComponent>();
    }
    int Units(int x, int y) { return slot(x, y).item->stackableComponent()->count(); }
    // Seconds of play in frames of 0.1 s; the game clock moves with them.
    void Play(double seconds) {
        // Adding 0.5 rounds, so a product just below a whole number loses no frame: Play(121) runs
        // 1210 frames. The clock moves first, so the step already reads the new time.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            clock.Advance(0.1);
            runtime->Step(0.1);
        }
    }
    // Counts the generator's own cell too, so one generator and three products give 4.
    int Filled() const {
        int filled = 0;
        for (const auto& cell : display->objectToConsume()->board().slots())
            if (!cell->isEmpty())
                ++filled;
        return filled;
    }
};

TEST_F(GeneratorScreen, TwoGenerationsAndACycleOf600Seconds) {
    // Generation 0 holds 3 units; generation 1 holds 2 and recharges in 120 s; the cycle lasts 600
    // s.
    producers.AddGenerator(kBed, {{3, 60}, {2, 120}}, 600);
    content.AddBoard({". . .", ". . .", ". . ."});
    Open();
    GiveOil(20);
    Place(kBed, 0, 0);
    GeneratorItemComponent& bed = GeneratorAt(0, 0);
    ASSERT_EQ(bed.currentGenerationIndex, 0);
    ASSERT_EQ(Units(0, 0), 3);

    Tap(0, 0);  // selects
    // Each tap uses one unit. The third empties generation 0 and moves the bed to generation 1,
    // which starts at 0 units and must recharge first.
    for (int i = 0; i < 3; ++i) Tap(0, 0);
    EXPECT_EQ(Filled(), 4);
    EXPECT_TRUE(bed.cycleAppointment->HasStarted()) << "the first production starts the cycle";
    EXPECT_EQ(bed.currentGenerationIndex, 1);
    EXPECT_EQ(Units(0, 0), 0);
    EXPECT_TRUE(bed.rechargeableComponent->appointment->HasStarted()) << "generation 1 recharges";

    Play(121);
    EXPECT_EQ(Units(0, 0), 2) << "the recharge fills generation 1";
    for (int i = 0; i < 2; ++i) Tap(0, 0);
    EXPECT_EQ(Filled(), 6);
    EXPECT_EQ(Units(0, 0), 0);
    // Brings the time played to 421 s: enough for another 120 s recharge if one were running, but
    // short of the 600 s cycle. The 200 s after it make 621 and end the cycle.
    Play(300);
    EXPECT_EQ(Units(0, 0), 0) << "the last generation is not recharged";
    Play(200);
    EXPECT_EQ(bed.currentGenerationIndex, 0) << "the cycle has ended";
    EXPECT_EQ(Units(0, 0), 3);
    // 20 given, less 5 for the taps, plus 10 recharged makes 25.
    EXPECT_EQ(world.live().GetItemCount(*producers.oil), 25)
        << "five taps, then ten runs of the oil's recharge";
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(GeneratorScreen, AGeneratorWithALifetimeAndNoCycleGetsNoCycleListener) {
    // Both generators live for 2 cycles, but only the second has a cycle length and so a timer to
    // watch.
    producers.AddGenerator(kBed, {{3, 60}}, 0).lifetimeCycles = 2;
    producers.AddGenerator(kBed + 1, {{3, 60}}, 600).lifetimeCycles = 2;
    content.AddBoard({". ."});
    Open();
    Place(kBed, 0, 0);
    Place(kBed + 1, 1, 0);
    auto behaviourAt = [this](int x) {
        return view(x, 0)->itemDisplay->gameObject()->GetComponentInChildren<TapGeneratorBehaviour>(true);
    };
    ASSERT_NE(behaviourAt(0), nullptr);
    // The listener itself exists, since AssignServices adds one to either generator; this one was
    // just given no appointment.
    EXPECT_EQ(behaviourAt(0)->appointmentListener->appointmentToListen(), nullptr);
    EXPECT_EQ(behaviourAt(1)->appointmentListener->appointmentToListen(), GeneratorAt(1, 0).cycleAppointment);
}

TEST_F(GeneratorScreen, AnEmptyGeneratorsTapShakesAndAHiddenSlotIgnoresTaps) {
    producers.AddGenerator(kBed, {{1, 60}}, 0);
    content.AddBoard({". . ."});
    Open();
    GiveOil(5);
    Place(kBed, 0, 0);
    auto* behaviour =
        view(0, 0)->itemDisplay->gameObject()->GetComponentInChildren<TapGeneratorBehaviour>(true);
    std::vector<int> failures;
    behaviour->OnFailed.Add(
        [&](ProduceItemCommand::Error error) { failures.push_back(static_cast<int>(error)); });
    // The first tap selects, the second uses the only unit and the third finds the stack empty. No
    // time is played in between, so no recharge refills it.
    Tap(0, 0);
    Tap(0, 0);
    Tap(0, 0);
    EXPECT_EQ(Filled(), 2);
    EXPECT_EQ(failures, (std::vector<int>{0})) << "the empty stack fails with None";
    // The flag is set directly and GenerateItem is called without a tap, so the refusal has to
    // come from the behaviour and not from the tap handling.
    slot(0, 0).isHidden = true;
    behaviour->GenerateItem();
    EXPECT_EQ(failures.size(), 1u) << "not even tried";
}

struct HiveScreen : GeneratorScreen {
    // The hive in the middle of a full 5 x 5 board: its ring of eight neighbours and the outer
    // ring; (1, 2) is locked but holds an item.
    HiveScreen() {
        // The hive is free, so these tests give no oil. The board has 24 of its 25 cells taken and
        // the hive fills the last, so its first try finds no room and it starts to watch.
        producers.AddGenerator(kHive, {{6, 60}}, 0, /*automatic=*/true, /*free=*/true);
        content.AddBoard(
            {"A5 B3 A5 B3 A5", "B3 A5 B3 A5 B3", "A5 L:B3 . B3 A5", "B3 A5 B3 A5 B3", "A5 B3 A5 B3 A5"});
        Open();
        Place(kHive, 2, 2);
    }
    void Destroy(int x, int y) {
        world.validation->GetCommand<DestroySlotItemCommand>().Run(&slot(x, y), nullptr, nullptr);
    }
};

TEST_F(HiveScreen, AFullBoardStopsItAndAFreedNeighbourWakesItAtTheNextFrame) {
    EXPECT_EQ(Units(2, 2), 6) << "no room: nothing produced";
    auto* hive = view(2, 2)->itemDisplay->gameObject()->GetComponentInChildren<AutoGeneratorBehaviour>(true);
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hive->slotsInRange.size(), 8u);

    // The corner stays free from here on but is not watched, so the hive keeps its 6 units
    // although there is room.
    Destroy(0, 0);  // distance 2
    Frame(2);
    EXPECT_EQ(Units(2, 2), 6) << "a slot two steps away does not wake it";
    slot(1, 2).Unlock(false);
    Frame(2);
    EXPECT_EQ(Units(2, 2), 6) << "an unlocked neighbour that still holds an item does not wake it";

    Destroy(3, 3);  // distance 1
    EXPECT_TRUE(slot(3, 3).isEmpty()) << "not inside the command that freed the slot";
    // The first success calls GenerateItem again at once, so both free slots fill within this
    // frame and 6 units become 4. The third try finds no room and sets the watch again.
    Frame();
    EXPECT_EQ(Units(2, 2), 4) << "the next frame: the freed neighbour, then the far slot";
    EXPECT_FALSE(slot(3, 3).isEmpty());
    EXPECT_FALSE(slot(0, 0).isEmpty());
    EXPECT_EQ(hive->slotsInRange.size(), 8u) << "watching again";
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(HiveScreen, AMoveBesideAWaitingHiveStillFindsASlotForTheDisplacedItem) {
    const int before = static_cast<int>(world.live().items().size());
    // Lifting A5 off (1, 1) frees a watched slot in the middle of the move. A hive that produced
    // at once could fill it and leave B3 no place on the full board.
    Drag(1, 1, 2, 1);  // A5 onto B3: no merge, so B3 is pushed to the nearest free slot, the origin
    Frame(2);
    EXPECT_EQ(idAt(2, 1), TestBoardContent::A(5));
    EXPECT_EQ(idAt(1, 1), TestBoardContent::B(3)) << "the displaced item took the freed origin";
    EXPECT_EQ(Units(2, 2), 6) << "the hive found no room after the move";
    EXPECT_EQ(static_cast<int>(world.live().items().size()), before);
    EXPECT_EQ(world.Differences(), "");
}

}  // namespace
