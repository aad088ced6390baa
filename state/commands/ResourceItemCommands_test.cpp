// The resource-item commands: add, use and refill a stack on the live model and the save record.
#include "state/commands/ResourceItemCommands.h"

#include <gtest/gtest.h>

#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Runs the commands through the validation service of a CommandWorld and compares the live count
// with the saved one. The helpers pass the same two callbacks, so the counters show whether a run
// was accepted, refused or, with both unchanged, ended in a throw.
class ResourceItemCommandsTest : public ::testing::Test {
  protected:
    // Oil and tonic get a refill price of 10 coins on top of the stack they were created with.
    // Coins get none, which makes them the error case for a stack that cannot be refilled.
    void SetUp() override {
        auto refill = std::make_shared<RechargeableComponentDescription>();
        refill->id = 3;
        refill->refillCosts.costs.push_back(std::make_shared<ResourceCostDescription>(&coins, 10));
        oil.componentDescriptions.push_back(refill);
        auto unlimitedRefill = std::make_shared<RechargeableComponentDescription>();
        unlimitedRefill->id = 3;
        unlimitedRefill->refillCosts.costs.push_back(std::make_shared<ResourceCostDescription>(&coins, 10));
        tonic.componentDescriptions.push_back(unlimitedRefill);
        // The commands are not registered anywhere else, so this has to happen before a helper
        // fetches one.
        world.validation->RegisterCommand<AddResourceItemValidationCommand>();
        world.validation->RegisterCommand<UseResourceItemValidationCommand>();
        world.validation->RegisterCommand<RefillResourceItemValidationCommand>();
        // Writes finish immediately, so two commands in a row count as two writes instead of the
        // second waiting for the first.
        world.store->completeAtOnce = true;
    }

    void Add(const ItemDescription& description, bool forceFlush = false) {
        world.validation->GetCommand<AddResourceItemValidationCommand>().Run(description, success, failure,
                                                                             forceFlush);
    }
    void Use(const ItemDescription& description) {
        world.validation->GetCommand<UseResourceItemValidationCommand>().Run(description, success, failure);
    }
    void Refill(const ItemDescription& description) {
        world.validation->GetCommand<RefillResourceItemValidationCommand>().Run(description, success,
                                                                                failure);
    }
    int Live(const ItemDescription& description) { return world.live().GetItemCount(description); }
    int Saved(const ItemDescription& description) {
        return LocalUserNodeExtensions::GetItemCount(world.save(), description);
    }

    // Has to be declared before the description references below, which are initialised from it.
    CommandWorld world;
    ItemDescription& coins = world.descriptions.AddStackable(10031, "Coins", 0, true);
    // Lamp oil: at most 5, refilled for 10 coins.
    ItemDescription& oil = world.descriptions.AddStackable(10033, "LampOil", 5, true);
    // A refillable stack without a maximum.
    ItemDescription& tonic = world.descriptions.AddStackable(10040, "Tonic", 0, true);
    // Has no stack at all, unlike the other three descriptions.
    ItemDescription& plain = world.descriptions.AddItem(30901, "SupplyCrate");
    int successes = 0;
    int failures = 0;
    ValidationCommand::Action success = [this] { ++successes; };
    ValidationCommand::Action failure = [this] { ++failures; };
};

// The first add meets a player without oil and has to create the item; the second finds it and
// raises the count. An empty Differences text means that the live model and the save agree.
TEST_F(ResourceItemCommandsTest, AddCreatesTheStackAndGrowsItOnBothModels) {
    Add(oil);
    EXPECT_EQ(Live(oil), 1);
    Add(oil);
    EXPECT_EQ(Live(oil), 2);
    EXPECT_EQ(Saved(oil), 2);
    EXPECT_EQ(world.Differences(), "");
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(world.store->writes(), 2);
}

TEST_F(ResourceItemCommandsTest, AddToAFullStackKeepsBothModelsAtTheMaximum) {
    world.Give(oil, 5);
    Add(oil);
    EXPECT_EQ(successes, 1) << "adding to a full stack is not refused";
    EXPECT_EQ(Live(oil), 5);
    EXPECT_EQ(Saved(oil), 5) << "the save keeps the same limit as the live model";
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(ResourceItemCommandsTest, AForcedAddSavesInsideABatch) {
    // Keeps the write from finishing by itself, overriding the fixture's setting for this test.
    world.store->completeAtOnce = false;
    world.validation->StartBatch();
    Add(oil);
    // The first add has changed both models, but the batch holds its save back.
    EXPECT_EQ(world.store->writes(), 0);
    Add(oil, true);
    ASSERT_EQ(world.store->writes(), 1);
    // The one write holds 2 units, so the forced save also carries the add that the batch had kept
    // waiting.
    EXPECT_EQ(world.store->write(0).held.at(oil.Id()).units, 2);
}

TEST_F(ResourceItemCommandsTest, UseTakesOneUnitAndLeavesAnEmptyStackHeld) {
    world.Give(oil, 1);
    Use(oil);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Live(oil), 0);
    // The count alone could not tell an empty stack from a missing item, so both models are also
    // asked for the item itself.
    EXPECT_TRUE(world.live().HasItem(oil));
    ASSERT_NE(LocalUserNodeExtensions::FindItem(world.save(), oil.Id()), nullptr);
    EXPECT_EQ(Saved(oil), 0);

    // The first use has already saved, so the refused one is measured against this number and not
    // against 0.
    const int writes = world.store->writes();
    Use(oil);
    EXPECT_EQ(failures, 1) << "an empty stack cannot be used";
    EXPECT_EQ(world.store->writes(), writes);
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(ResourceItemCommandsTest, UseAndAddOnAStackAboveItsMaximumEndAtTheMaximumOnBothModels) {
    world.Give(oil, 8);  // a reward passed the maximum of 5
    // 8 - 1 = 7 is still above the maximum, so the setter brings the stack down to 5 and the use
    // costs 3 units in all.
    Use(oil);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Live(oil), 5);
    EXPECT_EQ(world.Differences(), "");
    // Give is not bound by the maximum: 5 + 3 puts the stack at 8 again, and the add then brings
    // it back to 5.
    world.Give(oil, 3);
    Add(oil);
    EXPECT_EQ(Live(oil), 5);
    EXPECT_EQ(world.Differences(), "");
    EXPECT_EQ(world.store->write(world.store->writes() - 1).held.at(oil.Id()).units, 5) << "the file agrees";
}

TEST_F(ResourceItemCommandsTest, UseOfAResourceNotHeldIsRefused) {
    Use(oil);
    EXPECT_EQ(failures, 1);
    // A refused use must not leave an empty oil entry behind in the save.
    EXPECT_TRUE(world.save().items.empty());
    EXPECT_EQ(world.store->writes(), 0);
}

TEST_F(ResourceItemCommandsTest, RefillOfAnEmptiedStackPaysOnceOnBothModels) {
    world.Give(coins, 25);
    world.Give(oil, 1);
    // Empties the stack first, since a refill is refused while any unit is left.
    Use(oil);
    Refill(oil);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(Live(oil), 5);
    EXPECT_EQ(Saved(oil), 5);
    // 25 - 10 = 15 on both models, so the live payment and its repeat on the save each took the
    // price once.
    EXPECT_EQ(Live(coins), 15);
    EXPECT_EQ(Saved(coins), 15);
    EXPECT_EQ(world.Differences(), "");
}

// Each case breaks one condition and meets the other: 2 oil with plenty of coins, then an empty
// stack with 9 coins, one short of the price.
TEST_F(ResourceItemCommandsTest, RefillIsRefusedForAFullStackOrWhenThePlayerCannotPay) {
    struct Case {
        const char* name;
        int oilHeld;
        int coinsHeld;
    } cases[] = {{"stack not empty", 2, 50}, {"cannot afford", 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the balances and the write count of one from leaking
        // into the next.
        CommandWorld fresh;
        ItemDescription& freshCoins = fresh.descriptions.AddStackable(10031, "Coins", 0, true);
        // The empty deleter lends the fixture's oil to the fresh world. A normal shared_ptr would
        // delete an object that this world does not own.
        fresh.descriptions.Add(std::shared_ptr<ItemDescription>(&oil, [](ItemDescription*) {}));
        fresh.validation->RegisterCommand<RefillResourceItemValidationCommand>();
        fresh.Give(freshCoins, c.coinsHeld);
        // Giving 0 still creates a held, empty stack. Without it the second case would be refused
        // for missing oil and would never reach the payment.
        fresh.Give(oil, c.oilHeld);
        int refused = 0;
        // The refill costs name this fixture's coins, which the fresh world holds under the same id.
        fresh.validation->GetCommand<RefillResourceItemValidationCommand>().Run(
            oil, [] {}, [&refused] { ++refused; });
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(fresh.live().GetItemCount(oil), c.oilHeld);
        EXPECT_EQ(fresh.live().GetItemCount(freshCoins), c.coinsHeld) << "nothing is paid";
        EXPECT_EQ(fresh.Differences(), "");
        EXPECT_EQ(fresh.store->writes(), 0);
    }
}

// A maximum of 0 makes the refill set the count to 0. The run still succeeds and the 10 coins are
// gone on both models.
TEST_F(ResourceItemCommandsTest, RefillWithoutAMaximumPaysAndLeavesTheStackEmpty) {
    world.Give(coins, 10);
    world.Give(tonic, 0);
    // Guards the setup: if giving 0 left the item out, the refill would be refused before the
    // price matters.
    ASSERT_TRUE(world.live().HasItem(tonic));
    Refill(tonic);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Live(tonic), 0);
    EXPECT_EQ(Saved(tonic), 0);
    EXPECT_EQ(Live(coins), 0);
    EXPECT_EQ(Saved(coins), 0);
}

TEST_F(ResourceItemCommandsTest, ADescriptionWithoutAStackOrRefillIsAProgrammingError) {
    // The crate has to be held, or the use would be refused as a missing item before the stack is
    // looked for.
    world.Give(plain, 1);
    EXPECT_ANY_THROW(Use(plain));
    EXPECT_ANY_THROW(Refill(plain));
    world.Give(coins, 1);
    EXPECT_ANY_THROW(Refill(coins)) << "coins have a stack but no refill costs";
    // These errors leave by exception, so neither callback runs, and nothing is saved.
    EXPECT_EQ(successes + failures, 0);
    EXPECT_EQ(world.store->writes(), 0);
}

TEST_F(ResourceItemCommandsTest, OnlineValidationIsNotImplemented) {
    // Calls the method directly, because the runs in these tests take the offline path.
    EXPECT_THROW(world.validation->GetCommand<UseResourceItemValidationCommand>().OnlineValidation(),
                 Halvorn::NotImplementedException);
}

}  // namespace
