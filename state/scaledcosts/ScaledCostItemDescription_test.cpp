/*
 * Drives scaled costs through purchases at chosen moments and checks that the live model and the
 * save record stay in step. Buy pays on the live model first and repeats the payment on the record
 * only if it succeeded; ExpectModelsAgree then compares uses and windows. Most tests pass the time
 * in, while those that go through the cost operations without a time argument install a fixed
 * clock first.
 */
#include "state/scaledcosts/ScaledCostItemDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/util/Exceptions.h"
#include "state/appointments/AppointmentNodeExtensions.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/CostsDescription.h"
#include "state/costs/testing/CostFixture.h"
#include "state/scaledcosts/ScaledCostClock.h"
#include "state/scaledcosts/ScaledCostDescription.h"
#include "state/scaledcosts/ScaledCostItem.h"
#include "state/scaledcosts/ScaledCostItemNode.h"
#include "state/scaledcosts/testing/CashScale.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

using engine::DateTime;

// A fixed start in UTC makes every moment below an exact offset in seconds, independent of the
// machine's time.
const DateTime kStart(2026, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
DateTime At(double seconds) {
    return kStart.AddSeconds(seconds);
}

constexpr int kPromo = 10034;

class ScaledCostTest : public ::testing::Test {
  protected:
    // The clock is static and outlives the test, so a source left set would leak into the next
    // one.
    void TearDown() override { ScaledCostClock::SetNowUtc(nullptr); }

    // Prices (0: 10 cash), (3: 20 cash), (5: 50 cash) over a window of an hour.
    ScaledCostItemDescription& AddScale(std::vector<std::pair<int, int>> table, int window = 3600) {
        return AddCashScale(fixture.descriptions, table, window);
    }

    // Not a pure read: asking creates a missing item and resets an expired window on the live
    // model. A free price gives 0.
    int Price(const ScaledCostItemDescription& scale, DateTime now) {
        const CostDescription* price = scale.GetCurrentCost(twin.live(), now);
        return price ? price->GetCount(&twin.live()) : 0;
    }

    // One purchase on both models, as a command makes it.
    bool Buy(const ScaledCostItemDescription& scale, DateTime now) {
        bool paid = false;
        ResourceCostList taken;
        // The save half reads the paid flag that the live half writes, so the live half has to run
        // first.
        twin.Apply({"buy", [&](LocalUser& user) { paid = scale.TryDeduct(user, now, taken); },
                    [&](LocalUserNode& node, IdPoolInt32& pool) {
                        if (paid) {
                            EXPECT_TRUE(scale.TryDeduct(node, now, pool));
                        }
                    }});
        return paid;
    }

    // Dereferences the lookup, so a price question or a purchase must have created the item
    // before.
    ScaledCostItem& Item(const ScaledCostItemDescription& scale) {
        return *twin.live().FindItem<ScaledCostItem>(scale.Id());
    }
    // Needs an earlier successful Buy, since price questions and refused purchases create no
    // record.
    ScaledCostItemNode& Node(const ScaledCostItemDescription& scale) {
        return *LocalUserNodeExtensions::FindItem<ScaledCostItemNode>(twin.save(), scale.Id());
    }

    void ExpectModelsAgree(const ScaledCostItemDescription& scale) {
        EXPECT_EQ(twin.Differences(), "");
        EXPECT_EQ(Item(scale).currentUses, Node(scale).currentUses);
        // Asserted rather than expected, because the lines below dereference the window.
        ASSERT_TRUE(Node(scale).appointment);
        // Converts the live window to its node form, so that start and duration are compared in
        // the same terms.
        auto liveWindow = Item(scale).appointment->ToAppointmentNode();
        EXPECT_EQ(liveWindow->startTime, Node(scale).appointment->startTime);
        EXPECT_EQ(liveWindow->duration, Node(scale).appointment->duration);
    }

    CostFixture fixture;
    // Declared after the fixture because members are built in order and this one takes the
    // fixture's descriptions.
    TwinModelHarness twin{fixture.descriptions};
};

TEST_F(ScaledCostTest, PricesAreStepsOfTheTable) {
    const auto& scale = AddScale({{0, 10}, {3, 20}, {5, 50}});
    // Indexed by earlier purchases, not by the purchase's own number: at 3 uses the price is 20,
    // so the fourth purchase is the first to cost more.
    const int want[] = {10, 10, 10, 20, 20, 50, 50, 50};
    for (int uses = 0; uses < 8; ++uses) {
        SCOPED_TRACE(uses);
        const CostDescription* price = scale.GetCost(uses);
        ASSERT_TRUE(price);
        EXPECT_EQ(price->GetCount(nullptr), want[uses]);
    }
    EXPECT_EQ(scale.GetCost(-1), nullptr);  // below the first entry: free
    const auto& late = AddScale({{2, 10}});
    // A table that starts at 2 leaves counts 0 and 1 without a price.
    EXPECT_EQ(late.GetCost(0), nullptr);
    EXPECT_EQ(late.GetCost(1), nullptr);
    EXPECT_EQ(late.GetCost(2)->GetCount(nullptr), 10);
}

TEST_F(ScaledCostTest, ThePriceClimbsWithinTheWindowAndResetsAfterIt) {
    const auto& scale = AddScale({{0, 10}, {3, 20}, {5, 50}});
    fixture.Give(twin, *fixture.promoCash, 1000);

    int spent = 0;
    // The six prices add up to 120, so the player ends with 880 of the 1000 cash.
    const int climbing[] = {10, 10, 10, 20, 20, 50};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const DateTime now = At(i * 600);  // 0 .. 3000 s, all inside the hour
        // Asked before buying, when exactly i uses have been counted.
        EXPECT_EQ(Price(scale, now), climbing[i]);
        EXPECT_TRUE(Buy(scale, now));
        spent += climbing[i];
        EXPECT_EQ(Item(scale).currentUses, i + 1);
        EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 1000 - spent);
        ExpectModelsAgree(scale);
    }
    // The first purchase opened the window; later ones did not move it.
    EXPECT_EQ(Item(scale).appointment->startTime, At(0));
    // One second before the end all six uses still count, which keeps the price on the last step.
    EXPECT_EQ(Price(scale, At(3599)), 50);

    int resets = 0;
    // Subscribed after the purchases, so only the reset caused by expiry is counted.
    Item(scale).appointment->Reseted.Add([&resets](Appointment&) { ++resets; });
    EXPECT_EQ(Price(scale, At(3600)), 10);  // the first question after the window resets
    EXPECT_EQ(resets, 1);
    // Only the live model has reset here. The record still holds 6 uses until its next purchase,
    // so the models are compared again only after that.
    EXPECT_EQ(Item(scale).currentUses, 0);
    EXPECT_FALSE(Item(scale).appointment->HasStarted());

    EXPECT_TRUE(Buy(scale, At(4000)));  // opens a new window, on both models
    EXPECT_EQ(Item(scale).currentUses, 1);
    // The new window starts at the purchase, 4000 s, not at 3600 s where the old one ended.
    EXPECT_EQ(Item(scale).appointment->startTime, At(4000));
    ExpectModelsAgree(scale);
}

TEST_F(ScaledCostTest, TheSaveRecordResetsItsOwnExpiredWindow) {
    const auto& scale = AddScale({{0, 10}, {1, 30}});
    fixture.Give(twin, *fixture.promoCash, 100);
    ASSERT_TRUE(Buy(scale, At(0)));
    // One earlier use selects the second entry, so this purchase costs 30.
    ASSERT_TRUE(Buy(scale, At(10)));  // 10, then 30
    // The next purchase after the window: both models reset on their own and charge 10.
    ASSERT_TRUE(Buy(scale, At(3600)));
    // 100 - 10 - 30 - 10 leaves 50; without the reset the third purchase would have cost 30 again.
    EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 50);
    // A count of 1 rather than 3 shows that the record cleared its own uses, since no price
    // question is ever put to it.
    EXPECT_EQ(Node(scale).currentUses, 1);
    ExpectModelsAgree(scale);
}

TEST_F(ScaledCostTest, ARefusedPurchaseCountsNoUseAndOpensNoWindow) {
    const auto& scale = AddScale({{0, 10}, {3, 20}, {5, 50}});
    // Less than the first price of 10, so the very first payment is refused.
    fixture.Give(twin, *fixture.promoCash, 5);
    EXPECT_FALSE(Buy(scale, At(0)));
    // The item exists although nothing was bought, because finding the price created it.
    EXPECT_EQ(Item(scale).currentUses, 0);
    EXPECT_FALSE(Item(scale).appointment->HasStarted());
    EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 5);
    // The save side was not asked: the record was not even created.
    EXPECT_EQ(LocalUserNodeExtensions::FindItem(twin.save(), scale.Id()), nullptr);
}

TEST_F(ScaledCostTest, FreePurchasesStillCountUses) {
    const auto& late = AddScale({{2, 10}});
    // At 0 and 1 uses the table has no entry yet; both purchases are free and move the count
    // towards the paid step.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Buy(late, At(i)));
    EXPECT_EQ(Item(late).currentUses, 2);
    EXPECT_TRUE(Item(late).appointment->HasStarted());
    EXPECT_FALSE(Buy(late, At(3)));  // the third costs 10 cash, which the player lacks
    // The refusal left both models at 2 uses.
    ExpectModelsAgree(late);
}

TEST_F(ScaledCostTest, AnEmptyScaleIsAlwaysFree) {
    const auto& empty = AddScale({});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Buy(empty, At(i)));
    // Without entries the count still rises, though no number of uses ever leads to a price.
    EXPECT_EQ(Item(empty).currentUses, 3);
    EXPECT_EQ(Price(empty, At(5)), 0);
    ExpectModelsAgree(empty);
}

TEST_F(ScaledCostTest, APriceQuestionCreatesTheItem) {
    // GetCount takes no time argument and would throw without a clock.
    ScaledCostClock::SetNowUtc([] { return At(0); });
    const auto& scale = AddScale({{0, 10}});
    int added = 0;
    // Subscribed before the first question, so the creation of the item is seen.
    twin.live().AddItemEvent.Add([&added](const LocalUser::ItemPtr&, int) { ++added; });
    EXPECT_EQ(scale.GetCount(&twin.live()), 10);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Item(scale).currentUses, 0);
    EXPECT_FALSE(Item(scale).appointment->HasStarted());
    // The second question finds the existing item, so the counter stays at 1.
    EXPECT_EQ(scale.GetCount(&twin.live()), 10);
    EXPECT_EQ(added, 1);
}

TEST_F(ScaledCostTest, AScaledCostPaysInsideAListOfCosts) {
    const auto& scale = AddScale({{0, 10}, {1, 20}});
    // Enough for the first price of 10 but, with 15 left, not for the second of 20.
    fixture.Give(twin, *fixture.promoCash, 25);
    CostsDescription costs;
    costs.costs.push_back(std::make_shared<ScaledCostDescription>(&scale));
    ScaledCostClock::SetNowUtc([] { return At(0); });
    auto payment = std::make_shared<CostFixture::Payment>();
    twin.Apply(CostFixture::PayOnBoth(costs, payment));
    EXPECT_TRUE(payment->paid);
    // The list reports the cash that was really taken, not the scaled cost that stood for it.
    ASSERT_EQ(payment->taken.size(), 1u);
    EXPECT_EQ(payment->taken[0].resourceItemDescription->Id(), kPromo);
    EXPECT_EQ(payment->taken[0].count, 10);
    EXPECT_FALSE(costs.CanAfford(twin.live()));  // 20 now, 15 left
    // The message comes from the cash price now in force, passed back through both scaled-cost
    // layers.
    EXPECT_EQ(costs.first()->GetNotEnoughMessage(twin.live()), "NotEnoughCash");
    ExpectModelsAgree(scale);

    ScaledCostDescription scaled(&scale);
    EXPECT_THROW(scaled.Add(CashCostDescription(1)), Halvorn::NotImplementedException);
    EXPECT_THROW(scale.Add(CashCostDescription(1)), Halvorn::NotImplementedException);
    // The clone must point to the same description, or it would no longer share the player's uses.
    EXPECT_EQ(std::dynamic_pointer_cast<ScaledCostDescription>(scaled.Clone())->description, &scale);
}

TEST_F(ScaledCostTest, TheItemRecordKeepsUsesAndWindow) {
    const auto& scale = AddScale({{0, 10}});
    fixture.Give(twin, *fixture.promoCash, 20);
    ASSERT_TRUE(Buy(scale, At(100)));
    // Rebuilds the live model from the record, so the values below show what the save-side
    // purchase wrote.
    twin.ReloadLiveFromSave();
    EXPECT_EQ(Item(scale).currentUses, 1);
    EXPECT_EQ(Item(scale).appointment->startTime, At(100));
    EXPECT_EQ(Item(scale).appointment->duration, 3600);
}

}  // namespace
