// Producers: the production command and its refusals, the set-up commands and the producer's
// lifetime, on both player models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/producers/ProduceItemCommand.h"
#include "board/producers/ProducerCommands.h"
#include "board/testing/ProducerBoard.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "foundation/events/EventBus.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

using Error = ProduceItemCommand::Error;
// The tests here all register their generator under this id.
constexpr int kGenerator = 31001;

// What the two callbacks of one production reported. Error::None is also the code of some
// refusals, so read succeeded to tell them from a success.
struct Production {
    bool succeeded = false;
    Error error = Error::None;
    std::vector<Slot*> slots;
};

// Runs the command on the slot at x, y and returns what its callbacks stored. The lambdas capture
// the local result by reference, so this relies on them being called before Run returns.
Production Produce(ProducerBoard& b, int x, int y) {
    Production result;
    b.scene->Command<ProduceItemCommand>().Run(
        b.scene->view(x, y),
        [&](const std::vector<Slot*>& slots) {
            result.succeeded = true;
            result.slots = slots;
        },
        [&](Error error) { result.error = error; });
    return result;
}

// Passes no callbacks: the tests check the outcome on the board, the component or the save
// instead.
void SetUpGenerator(ProducerBoard& b, const std::shared_ptr<BaseItem>& item, bool force = false) {
    b.scene->Command<SetGeneratorCommand>().Run(item, force, nullptr, nullptr);
}

// Each row sets up one generator at (0, 0), produces once and compares units, oil and board with
// their values just before. A refusal must leave all three as they were; a success takes one unit
// and, unless production is free, one oil.
TEST(ProductionTest, EachRefusalHasItsCodeAndChangesNothing) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;
        int oil;
        bool free;
        bool setUpAsGenerator;
        std::vector<std::shared_ptr<Outcome>> drops;
        std::vector<double> draws;  // scripted: the outcome roll, then one slot pick per item
        bool succeeds;
        Error error;
    };
    // Chances are out of 100. In "nothing rolled" the two drops cover 40 + 40 = 80, so a draw of
    // 0.9 falls past both and no outcome is chosen.
    const int a1 = TestBoardContent::A(1), b1 = TestBoardContent::B(1);
    const Case cases[] = {
        {"empty stack",
         {". . ."},
         5,
         false,
         false,
         {TestProducerContent::Drop({a1}, 100)},
         {},
         false,
         Error::None},
        {"nothing rolled",
         {". . ."},
         5,
         false,
         true,
         {TestProducerContent::Drop({a1}, 40), TestProducerContent::Drop({b1}, 40)},
         {0.9},
         false,
         Error::None},
        {"cannot afford",
         {". . ."},
         0,
         false,
         true,
         {TestProducerContent::Drop({a1}, 100)},
         {0.5},
         false,
         Error::CanNotAfford},
        {"no room for the whole outcome",
         {". . A5"},
         5,
         false,
         true,
         {TestProducerContent::Drop({a1, b1}, 100)},
         {0.5},
         false,
         Error::NotEnoughSpace},
        {"no cost",
         {". . ."},
         0,
         true,
         true,
         {TestProducerContent::Drop({a1}, 100)},
         {0.5, 0},
         true,
         Error::None},
        {"paid",
         {". . ."},
         5,
         false,
         true,
         {TestProducerContent::Drop({a1, b1}, 100)},
         {0.5, 0, 0},
         true,
         Error::None},
    };
    // A new board for each row, so units, oil and dropped items cannot carry over to the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProducerBoard b(c.rows);
        // One generation of 3 units that recharges in 60 seconds. The last argument makes
        // production free of charge.
        auto& generator = b.producers.AddGenerator(kGenerator, {{3, 60}}, 0, false, c.free);
        TestProducerContent::SetDrops(generator, c.drops);
        b.Show();
        // Oil is the currency of the production cost; the "paid" row goes from 5 to 4.
        b.world.Give(*b.producers.oil, c.oil);
        auto item = b.Place(kGenerator, 0, 0);
        // The "empty stack" row takes the other branch, the general producer command in place of
        // the generator one, and expects production to be refused.
        if (c.setUpAsGenerator)
            SetUpGenerator(b, item);
        else
            b.scene->Command<SetProducerCommand>().Run(item, false, nullptr, nullptr);
        // Read after the set-up, so the checks below measure only what the production itself
        // changed.
        const int units = b.StackAt(0, 0)->count();
        const std::string board = b.Ids();
        // The script is installed after the set-up, so its draws are there for the production
        // alone.
        auto scripted = std::make_shared<engine::ScriptedRandom>();
        for (double draw : c.draws) scripted->Push(draw);
        engine::ScopedRandomSource source(scripted);

        const Production result = Produce(b, 0, 0);
        EXPECT_EQ(result.succeeded, c.succeeds);
        EXPECT_EQ(result.error, c.error);
        // An empty text means that the scene and the model behind it still agree, which must hold
        // after a refusal as well.
        EXPECT_EQ(b.scene->Disagreements(), "");
        if (c.succeeds) {
            EXPECT_EQ(b.StackAt(0, 0)->count(), units - 1);
            EXPECT_EQ(b.Oil(), c.free ? c.oil : c.oil - 1);
            // The rows that succeed have a single drop with a chance of 100, so drops[0] is the
            // outcome rolled and each of its items needs a slot of its own.
            EXPECT_EQ(result.slots.size(), c.drops[0]->items.size());
        } else {
            EXPECT_EQ(b.StackAt(0, 0)->count(), units) << "no unit taken";
            EXPECT_EQ(b.Oil(), c.oil) << "nothing paid";
            EXPECT_EQ(b.Ids(), board) << "nothing dropped";
        }
    }
}

// The generator stands at (0, 0) and the free slot is (2, 0), a distance of max(2, 0) = 2. Range 1
// falls short, range 2 just reaches it, and both 0 and -1 mean no limit.
TEST(ProductionTest, TheRangeLimitsWhereItemsLand) {
    struct {
        int range;
        bool succeeds;
    } cases[] = {{1, false}, {-1, true}, {0, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        // The only free slot is two steps away.
        ProducerBoard b({". A5 .", "A5 A5 A4"});
        // AddGenerator returns the description by reference, so the range is set on the balance
        // data before the item is placed.
        b.producers.AddGenerator(kGenerator, {{3, 60}}, 0).range = c.range;
        b.Show();
        b.world.Give(*b.producers.oil, 5);
        SetUpGenerator(b, b.Place(kGenerator, 0, 0));
        // The fixed seed makes the run repeatable; with one free slot the landing place does not
        // depend on the draw.
        engine::ScopedRandomSource seeded(std::make_shared<engine::SeededRandom>(4));
        const Production result = Produce(b, 0, 0);
        EXPECT_EQ(result.succeeded, c.succeeds);
        if (c.succeeds) {
            ASSERT_EQ(result.slots.size(), 1u);
            EXPECT_EQ(result.slots[0]->position.x, 2);
        } else {
            EXPECT_EQ(result.error, Error::NotEnoughSpace);
        }
        EXPECT_EQ(b.scene->Disagreements(), "");
    }
}

// A row of four slots with a generator at (0, 0) that has two generations: 3 units in 60 seconds,
// then 2 units in 120. The item is placed but not set up, so each test decides how and when that
// happens.
struct SetUpTest : ::testing::Test {
    ProducerBoard b{{". . . ."}};
    // Initialized from b, so it must stay declared after it: members are built in the order of
    // declaration.
    GeneratorItemComponentDescription& description =
        b.producers.AddGenerator(kGenerator, {{3, 60}, {2, 120}}, 600);
    std::shared_ptr<BaseItem> item;

    void SetUp() override {
        b.Show();
        item = b.Place(kGenerator, 0, 0);
    }
    GeneratorItemComponent& generator() { return *b.GeneratorAt(0, 0); }
    // Looks the item up in the save by uid and returns its generator record, or null when the save
    // has no such item. The record is the save's own object: a test below changes it in place.
    std::shared_ptr<GeneratorItemComponentNode> SavedGenerator() {
        auto node = LocalUserNodeExtensions::FindItemByUid(b.world.save(), item->uid());
        return node ? ItemNodeExtensions::FindComponent<GeneratorItemComponentNode>(*node) : nullptr;
    }
};

// The index goes from -1, never set up, to 0, and the stack and the recharge take their numbers
// from generation 0: capacity 3 and 60 seconds.
TEST_F(SetUpTest, ANewGeneratorStartsAtItsFirstGenerationFilledAndSavesItsState) {
    EXPECT_EQ(generator().currentGenerationIndex, -1);
    int filled = 0;
    // Subscribed before the set-up, because the fill to be counted happens during that command.
    generator().generationFilled.Add([&](const Generation*) { ++filled; });
    SetUpGenerator(b, item);
    EXPECT_EQ(generator().currentGenerationIndex, 0);
    EXPECT_EQ(b.StackAt(0, 0)->count(), 3);
    EXPECT_EQ(b.StackAt(0, 0)->maxCount(), 3);
    EXPECT_EQ(generator().rechargeableComponent->rechargeDuration, 60);
    EXPECT_EQ(generator().rechargeableComponent->amountToRecharge, 3);
    EXPECT_EQ(filled, 1);
    auto saved = SavedGenerator();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentGenerationIndex, 0);
    EXPECT_EQ(b.scene->Disagreements(), "");
}

// The producer is first moved on to generation 1, so that a refusal (still 1) and a forced set-up
// (back to 0) give different results, in the component and in the save.
TEST_F(SetUpTest, WithoutForceABoundProducerIsRefusedAndForceReturnsItToItsFirstGeneration) {
    SetUpGenerator(b, item);
    b.scene->Command<SetNextGenerationProducerCommand>().Run(item, nullptr, nullptr);
    ASSERT_EQ(generator().currentGenerationIndex, 1);
    bool failed = false;
    b.scene->Command<SetProducerCommand>().Run(item, false, nullptr,
                                               [&](ProducerItemComponent*) { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(generator().currentGenerationIndex, 1);
    EXPECT_EQ(SavedGenerator()->currentGenerationIndex, 1);
    b.scene->Command<SetProducerCommand>().Run(item, true, nullptr, nullptr);
    EXPECT_EQ(generator().currentGenerationIndex, 0);
    EXPECT_EQ(SavedGenerator()->currentGenerationIndex, 0);
}

// Reads the same record with three saved indexes. With two generations only 0 and 1 are valid: 1
// is kept with its 2 units, while -1 and 7 both read as -1, and the set-up then starts at
// generation 0 with 3 units.
TEST_F(SetUpTest, AProducerRestoredFromTheSaveKeepsItsGenerationAndIsNotFilledAgain) {
    SetUpGenerator(b, item);
    b.scene->Command<SetNextGenerationProducerCommand>().Run(item, nullptr, nullptr);
    // Held across the cases: SavedGenerator() edits the component inside this same record, so
    // ReadItemNode sees each new index.
    const auto record = LocalUserNodeExtensions::FindItemByUid(b.world.save(), item->uid());
    ASSERT_NE(record, nullptr);
    struct {
        std::string name;
        int savedIndex;
        int readIndex;
        int wantIndex;
        int wantUnits;
    } cases[] = {{"on generation 1", 1, 1, 1, 2},
                 {"never set up", -1, -1, 0, 3},
                 {"an index off the list", 7, -1, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGenerator()->currentGenerationIndex = c.savedIndex;
        // A second item built from the description, standing for one loaded from the save; the one
        // on the board is left in place.
        std::shared_ptr<BaseItem> restored = b.content.Item(kGenerator).CreateItem();
        restored->ReadItemNode(*record);
        auto* producer = restored->FindComponent<GeneratorItemComponent>();
        // Checked before the set-up, to show that reading the record, not the command, drops an
        // index that is off the list.
        EXPECT_EQ(producer->currentGenerationIndex, c.readIndex);
        SetUpGenerator(b, restored);
        EXPECT_EQ(producer->currentGenerationIndex, c.wantIndex);
        EXPECT_EQ(restored->stackableComponent()->count(), c.wantUnits);
        EXPECT_TRUE(producer->isBound());
    }
}

// cyclesLeft starts at 2. The first ConsumeCycle leaves 1 and is silent; the second reaches 0 and
// raises lifetimeFinished once.
TEST_F(SetUpTest, ALifetimeOfTwoEndsAtTheSecondConsumedCycle) {
    ProducerBoard other({"."});
    auto& mortal = other.producers.AddGenerator(kGenerator, {{1, 0}}, 0);
    // Set before the item is placed, as the component already holds cyclesLeft == 2 without any
    // set-up command.
    mortal.lifetimeCycles = 2;
    other.Show();
    auto mortalItem = other.Place(kGenerator, 0, 0);
    auto* producer = other.GeneratorAt(0, 0);
    EXPECT_TRUE(producer->hasLifetimeCycles());
    EXPECT_EQ(producer->cyclesLeft, 2);
    int finished = 0;
    producer->lifetimeFinished.Add([&](ProducerItemComponent&) { ++finished; });
    producer->ConsumeCycle();
    EXPECT_EQ(finished, 0);
    producer->ConsumeCycle();
    EXPECT_EQ(finished, 1);
    // Without a lifetime nothing is counted.
    generator().ConsumeCycle();
    // The fixture's generator has lifetimeCycles 0, so its counter stays at 0 and does not drop to
    // -1.
    EXPECT_EQ(generator().cyclesLeft, 0);
}

// B(1) occurs in both generations but is listed only where it first appears, so the result is
// A(1), B(1), A(2), A(3).
TEST_F(SetUpTest, PotentialProductionsListEachItemOnce) {
    description.generationList[0].possibleDrops = {
        TestProducerContent::Drop({TestBoardContent::A(1), TestBoardContent::B(1)}, 50),
        TestProducerContent::Drop({TestBoardContent::A(2)}, 50)};
    description.generationList[1].possibleDrops = {
        TestProducerContent::Drop({TestBoardContent::B(1), TestBoardContent::A(3)}, 100)};
    std::vector<int> ids;
    for (const ItemDescription* produced : description.GetPotentialProductions())
        ids.push_back(produced->Id());
    EXPECT_EQ(ids, (std::vector<int>{TestBoardContent::A(1), TestBoardContent::B(1), TestBoardContent::A(2),
                                     TestBoardContent::A(3)}));
}

// Only an empty producer has a timer to show. Of the started timers the one with less time left
// wins, and the cycle wins a tie, also when both have run out.
TEST(GeneratorTimersTest, TheTimerShownIsTheOneThatEndsFirst) {
    ProducerBoard b({". ."});
    b.producers.AddGenerator(kGenerator, {{3, 60}}, 600);
    b.Show();
    auto item = b.Place(kGenerator, 0, 0);
    SetUpGenerator(b, item);
    GeneratorItemComponent& bed = *b.GeneratorAt(0, 0);
    ManualGameClock& clock = b.clock;
    // Bound by reference to the component's own timers, so the pointer comparison below can tell
    // which of them was chosen.
    const auto& recharge = bed.rechargeableComponent->appointment;
    const auto& cycle = bed.cycleAppointment;
    struct {
        std::string name;
        float rechargeLeft, cycleLeft;  // -1: not started
        bool empty;
        std::string want;
        bool found;
    } cases[] = {
        {"recharge 30 s, cycle 20 s", 30, 20, true, "cycle", true},
        {"recharge 20 s, cycle 30 s", 20, 30, true, "recharge", true},
        {"a tie", 25, 25, true, "cycle", true},
        {"neither started", -1, -1, true, "none", false},
        {"only the cycle", -1, 40, true, "cycle", true},
        {"only the recharge", 40, -1, true, "recharge", true},
        {"both over", 0, 0, true, "cycle", true},
        {"units left", 30, 20, false, "none", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both timers are cleared first, since a case with -1 does not start its timer and would
        // otherwise inherit the previous one.
        recharge->Reset(false);
        cycle->Reset(false);
        // Started 100 seconds ago with a duration of 100 plus the time left: for 30 left, 130 -
        // 100 = 30. For 0 left the timer ends exactly now, and it still counts as started.
        if (c.rechargeLeft >= 0)
            recharge->Start(clock.now - engine::TimeSpan::FromSeconds(100), 100 + c.rechargeLeft, 0);
        if (c.cycleLeft >= 0)
            cycle->Start(clock.now - engine::TimeSpan::FromSeconds(100), 100 + c.cycleLeft, 0);
        bed.stackableComponent->SetCount(c.empty ? 0 : 1);
        std::shared_ptr<Appointment> chosen;
        EXPECT_EQ(bed.TryGetAppointment(clock.now, chosen), c.found);
        // The null check comes first, as nothing is chosen when the call returns false.
        const std::string got = !chosen ? "none" : chosen == cycle ? "cycle" : "recharge";
        EXPECT_EQ(got, c.want);
    }
}

// 1800 seconds are half an hour, so 20 / 2 = 10 cash. One second comes to 20 / 3600, which is
// rounded up to 1. With 9 cash the 10 cannot be paid, and neither the timer nor the balance
// changes.
TEST(SkipTest, ASkipCostsTheTimeLeftAtTwentyCashAnHourAndFinishesTheTimerAtOnce) {
    struct {
        std::string name;
        float left;
        int cash;
        bool succeeds;
        int paid;
    } cases[] = {
        {"30 minutes left", 1800, 25, true, 10},
        {"1 second left", 1, 25, true, 1},
        {"30 minutes left, 9 cash", 1800, 9, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProducerBoard b({". ."});
        // The recharge lasts a full hour and there is no cycle timer, so the recharge is the only
        // one to skip.
        b.producers.AddGenerator(kGenerator, {{3, 3600}}, 0);
        b.Show();
        b.world.Give(*b.producers.promoCash, c.cash);
        auto item = b.Place(kGenerator, 0, 0);
        SetUpGenerator(b, item);
        GeneratorItemComponent& producer = *b.GeneratorAt(0, 0);
        // A producer with units left has no timer to show, so the stack is emptied before the
        // recharge is started by hand.
        producer.stackableComponent->SetCount(0);
        // Moves the start back by the part already run: for 1800 left the timer began 3600 - 1800
        // = 1800 seconds ago.
        producer.rechargeableComponent->appointment->Start(
            b.clock.now - engine::TimeSpan::FromSeconds(3600 - c.left), 3600, 0);
        int skippedEvents = 0;
        b.world.eventBus.Subscribe<ProducerAppointmentSkipEventArgs>(
            [&](engine::Object*, const ProducerAppointmentSkipEventArgs&) { ++skippedEvents; });
        bool succeeded = false;
        b.scene->Command<SkipProducerRechargeCommand>().Run(
            item, b.clock.now, [&](ProducerItemComponent*) { succeeded = true; }, nullptr);
        EXPECT_EQ(succeeded, c.succeeds);
        EXPECT_EQ(producer.rechargeableComponent->appointment->skipped(), c.succeeds);
        // The live user and the save must show the same balance: 25 - 10 = 15, 25 - 1 = 24, or the
        // untouched 9.
        EXPECT_EQ(b.world.live().GetItemCount(*b.producers.promoCash), c.cash - c.paid);
        EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(b.world.save(), *b.producers.promoCash),
                  c.cash - c.paid);
        EXPECT_EQ(skippedEvents, c.succeeds ? 1 : 0);
    }
}

}  // namespace
