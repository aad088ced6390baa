// One table of changes applied to the live player model and to the save record: after each
// change both must hold the same per description, and reading the save back must give the live
// model again.
#include <gtest/gtest.h>

#include "foundation/ids/UniqueIdCreator.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"

namespace {

class TwinModelTest : public ::testing::Test {
  protected:
    void SetUp() override { UniqueIdCreator::Reset(); }

    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& energy = descriptions.AddStackable(10033, "LampOil", 100, true);
    ItemDescription& reeds = descriptions.AddStackable(30101, "ReedStalk", 10, false);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    ItemDescription& producer = descriptions.AddStackable(31001, "ReedBed1", 0, true);
    TwinModelHarness twins{descriptions};
};

TEST_F(TwinModelTest, EveryChangeLeavesBothModelsHoldingTheSame) {
    struct Step {
        TwinOperation operation;
        int id;
        HeldUnits want;  // what both models hold of `id` afterwards
    };
    const Step steps[] = {
        {TwinOps::AddByDescription(coins, 25, false), 10031, {1, 25}},
        {TwinOps::AddByDescription(reeds, 4, false), 30101, {1, 4}},
        {TwinOps::AddByDescription(coins, 5, false), 10031, {1, 30}},
        {TwinOps::AddByDescription(crate, 3, false), 30901, {3, 3}},
        {TwinOps::RemoveByDescription(crate, 4, false), 30901, {3, 3}},
        {TwinOps::RemoveByDescription(crate, 2, true), 30901, {1, 1}},
        {TwinOps::RemoveByDescription(coins, 31, false), 10031, {1, 30}},
        {TwinOps::RemoveByDescription(coins, 30, true), 10031, {1, 0}},
        {TwinOps::RemoveByDescription(reeds, 4, true), 30101, {0, 0}},
        {TwinOps::RemoveByDescription(reeds, 1, false), 30101, {0, 0}},
        {TwinOps::AddByDescription(reeds, 1, false), 30101, {1, 1}},
        {TwinOps::AddByDescription(energy, 100, false), 10033, {1, 100}},
        {TwinOps::AddByDescription(energy, 15, true), 10033, {1, 115}},
        {TwinOps::RemoveByDescription(energy, 115, true), 10033, {1, 0}},
        {TwinOps::AddByDescription(reeds, 12, true), 30101, {1, 13}},
        {TwinOps::AddLiveItemNode(producer, 0), 31001, {1, 0}},
        {TwinOps::AddLiveItemNode(producer, 2), 31001, {2, 2}},
        {TwinOps::AddLiveItemNode(crate, 1), 30901, {2, 2}},
        {TwinOps::FindOrCreate(crate), 30901, {2, 2}},
        {TwinOps::FindOrCreate(coins), 10031, {1, 0}},
        {TwinOps::AddByDescription(crate, 0, false), 30901, {2, 2}},
        {TwinOps::RemoveByDescription(crate, 0, true), 30901, {2, 2}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.operation.name);
        twins.Apply(step.operation);
        EXPECT_EQ(twins.Differences(), "");
        const HeldByDescription live = CountsByDescription(twins.live());
        auto held = live.find(step.id);
        EXPECT_EQ(held == live.end() ? HeldUnits{} : held->second, step.want);
    }

    const HeldByDescription before = CountsByDescription(twins.live());
    twins.ReloadLiveFromSave();
    EXPECT_EQ(CountsByDescription(twins.live()), before) << Describe(CountsByDescription(twins.live()));
}

TEST_F(TwinModelTest, FindOrCreatingAPermanentStackKeepsBothModelsEmpty) {
    twins.Apply(TwinOps::FindOrCreate(energy));
    EXPECT_EQ(twins.Differences(), "");
    EXPECT_EQ(CountsByDescription(twins.save()).at(10033), (HeldUnits{1, 0}));
}

TEST_F(TwinModelTest, LiveItemRecordsKeepTheirTemporaryUidsAndLoadBack) {
    twins.Apply(TwinOps::AddByDescription(coins, 10, false));
    twins.Apply(TwinOps::AddLiveItemNode(producer, 1));
    ASSERT_EQ(twins.save().items.size(), 2u);
    EXPECT_EQ(twins.save().items[0]->uid, 1) << "a record built on the save side takes a pool uid";
    EXPECT_EQ(twins.save().items[1]->uid, twins.live().items()[1]->uid());
    EXPECT_LT(twins.save().items[1]->uid, 0);
    twins.ReloadLiveFromSave();
    EXPECT_EQ(twins.live().items()[0]->uid(), 1);
    EXPECT_EQ(twins.live().items()[1]->uid(), twins.save().items[1]->uid);
}

// A stack above its limit (reward adds may pass it): every change that respects the limit
// clamps the live stack to the limit, and the save record must end at the same count, or the
// player loses units in the session and gets them back at the next start.
TEST_F(TwinModelTest, AStackAboveItsLimitEndsEqualOnBothModels) {
    struct Step {
        TwinOperation operation;
        int units;  // what both models hold of lamp oil (limit 100) afterwards
    };
    const Step steps[] = {
        {TwinOps::AddByDescription(energy, 120, true), 120},
        {TwinOps::RemoveByDescription(energy, 5, true), 100},
        {TwinOps::AddByDescription(energy, 20, true), 120},
        {TwinOps::PayResourceCost(energy, 5, false), 100},
        {TwinOps::AddByDescription(energy, 20, true), 120},
        {TwinOps::PayResourceCost(energy, 5, true), 100},
        {TwinOps::AddByDescription(energy, 20, true), 120},
        {TwinOps::AddByDescription(energy, 1, false), 100},
        {TwinOps::AddByDescription(energy, 20, true), 120},
        {TwinOps::UseOne(energy), 100},
        {TwinOps::AddByDescription(energy, 20, true), 120},
        {TwinOps::RemoveByDescription(energy, 30, true), 90},
        {TwinOps::AddByDescription(energy, 30, true), 120},
        {TwinOps::RemoveByDescription(energy, 120, true), 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.operation.name);
        twins.Apply(step.operation);
        EXPECT_EQ(twins.Differences(), "");
        EXPECT_EQ(twins.live().GetItemCount(energy), step.units);
    }
    const HeldByDescription before = CountsByDescription(twins.live());
    twins.ReloadLiveFromSave();
    EXPECT_EQ(CountsByDescription(twins.live()), before);
}

}  // namespace

namespace {

// A component record whose id names no component of its item (a damaged
// save) is read by the component of the same record class, the record the save
// side changes: both models show its count at the load and after a change.
TEST_F(TwinModelTest, AComponentRecordWithAWrongIdIsReadByOneRuleOnBothSides) {
    twins.Apply(TwinOps::AddByDescription(coins, 40, false));
    ASSERT_EQ(twins.save().items.size(), 1u);
    ASSERT_EQ(twins.save().items[0]->components.size(), 1u);
    twins.save().items[0]->components[0]->id = 7;  // the stack's component id is 2
    twins.ReloadLiveFromSave();
    EXPECT_EQ(twins.live().GetItemCount(coins), 40);
    EXPECT_EQ(twins.Differences(), "");
    twins.Apply(TwinOps::AddByDescription(coins, 10, false));
    EXPECT_EQ(twins.live().GetItemCount(coins), 50);
    EXPECT_EQ(twins.Differences(), "");
    twins.ReloadLiveFromSave();
    EXPECT_EQ(twins.live().GetItemCount(coins), 50);
}

}  // namespace
