/*
 * Tests buying a timer out with cash, on the live model and on the save record together. The
 * fixture adds a default price with id 10001, and BuySkip runs the purchase live, then replays the
 * taken costs on the save side. Tests give the twin some cash, start an appointment, ask for a
 * skip at a chosen instant and check that both sides still agree. The last two tests cover prices
 * found without a player and the purchase made directly on the save record.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/descriptions/game/DescriptionDatabase.h"
#include "state/appointments/Appointment.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/appointments/AppointmentNodeExtensions.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/testing/CostFixture.h"

namespace {

using engine::DateTime;

const DateTime kNow(2026, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::Utc);
// Negative seconds give instants before kNow.
DateTime At(double seconds) {
    return kNow.AddSeconds(seconds);
}

constexpr int kPromo = 10034;
constexpr int kPaid = 10035;

class AppointmentSkipTest : public ::testing::Test {
  protected:
    AppointmentSkipTest() {
        auto price = std::make_shared<AppointmentCostDescription>();
        price->id = 10001;
        price->name = "SkipPrice";
        // Keeps the address of the stored description, so a test can change the price after it has
        // been added.
        defaultPrice = &fixture.descriptions.Add(price);
    }

    // A skip bought on the live model and mirrored on the save record from the taken costs.
    bool BuySkip(Appointment& appointment, DateTime now, ResourceCostList& taken) {
        bool bought = false;
        twin.Apply({"skip", [&](LocalUser& user) { bought = appointment.TryBuySkip(user, now, taken); },
                    [&](LocalUserNode& node, IdPoolInt32& pool) {
                        for (const auto& cost : taken) EXPECT_TRUE(cost.TryDeduct(node, pool));
                    }});
        return bought;
    }

    // Declared before twin because members are constructed in declaration order and twin is built
    // from its descriptions.
    CostFixture fixture;
    TwinModelHarness twin{fixture.descriptions};
    // Not owned: it points at the description the constructor added to the fixture.
    AppointmentCostDescription* defaultPrice;
};

TEST_F(AppointmentSkipTest, ARunningTimerIsBoughtOutWithPromotionalCashFirst) {
    fixture.Give(twin, *fixture.promoCash, 1);
    fixture.Give(twin, *fixture.paidCash, 5);
    Appointment appointment;
    int skips = 0;
    appointment.Skipped.Add([&skips](Appointment&) { ++skips; });
    appointment.Start(kNow, 3600, 0);
    ResourceCostList taken;
    // 181 s left at 20 cash per hour costs 2 cash: 1 promotional, 1 paid.
    ASSERT_TRUE(BuySkip(appointment, At(3600 - 181), taken));
    // One entry for each kind of cash touched, in the order it was spent.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].resourceItemDescription->Id(), kPromo);
    EXPECT_EQ(taken[0].count, 1);
    EXPECT_EQ(taken[1].resourceItemDescription->Id(), kPaid);
    EXPECT_EQ(taken[1].count, 1);
    EXPECT_TRUE(appointment.skipped());
    EXPECT_TRUE(appointment.IsCompleted(At(3600 - 181)));
    EXPECT_EQ(skips, 1);
    // 5 paid cash were given and 1 was taken.
    EXPECT_EQ(twin.live().GetItemCount(*fixture.paidCash), 4);
    // An empty text means the live model and the save record hold the same.
    EXPECT_EQ(twin.Differences(), "");
}

TEST_F(AppointmentSkipTest, RefusedSkipsTakeNothing) {
    fixture.Give(twin, *fixture.promoCash, 3);
    struct Case {
        const char* name;
        float duration;
        double startedAt;  // seconds after kNow; NaN: not started
        double askedAt;
        bool skippedBefore;
    } cases[] = {
        {"too little cash", 3600, 0, 0, false},       // 20 cash asked, 3 held
        {"completed by time", 60, 0, 60, false},      // nothing to skip
        {"already skipped", 3600, 0, 3500, true},     // 2 cash would do, but it is done
        {"not started", 60, std::nan(""), 0, false},  // a timer not started cannot be bought out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Appointment appointment(c.duration);
        // NaN marks the case that must stay unstarted; it needs isnan because NaN compares unequal
        // even to itself.
        if (!std::isnan(c.startedAt))
            appointment.Start(At(c.startedAt), c.duration, 0);
        if (c.skippedBefore)
            appointment.ForceSkip();
        ResourceCostList taken;
        EXPECT_FALSE(BuySkip(appointment, At(c.askedAt), taken));
        EXPECT_TRUE(taken.empty());
        // A refusal must not set the flag, nor clear one that was set before the attempt.
        EXPECT_EQ(appointment.skipped(), c.skippedBefore);
        EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 3);
        EXPECT_EQ(twin.Differences(), "");
    }
}

TEST_F(AppointmentSkipTest, TheDefaultPriceComesFromTheBalanceData) {
    // Changed through the pointer the fixture kept, so the purchase below can only see 60 if it
    // reads the stored description.
    defaultPrice->cashPerHour = 60;
    fixture.Give(twin, *fixture.promoCash, 100);
    Appointment appointment;
    appointment.Start(kNow, 3600, 0);
    ResourceCostList taken;
    ASSERT_TRUE(BuySkip(appointment, At(1800), taken));  // half an hour at 60 per hour
    ASSERT_EQ(taken.size(), 1u);
    // 60 x 1800 / 3600 = 30, all covered by the 100 promotional cash, hence a single entry.
    EXPECT_EQ(taken[0].count, 30);
    EXPECT_EQ(twin.Differences(), "");
}

TEST_F(AppointmentSkipTest, WithoutAPlayerTheDefaultPriceComesFromTheHeldDatabase) {
    Appointment appointment;
    appointment.Start(kNow, 3600, 0);
    AppointmentNode node;
    AppointmentNodeExtensions::Start(node, kNow, 3600);
    EXPECT_EQ(appointment.GetSkipCost(At(1800)), nullptr);  // no database held: no price
    // The deleter does nothing because the fixture owns the descriptions; the shared pointer only
    // lends them out.
    DescriptionDatabase held(std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase>(
        &fixture.descriptions, [](Halvorn::Descriptions::IDescriptionDatabase*) {}));
    defaultPrice->cashPerHour = 40;
    auto cost = std::dynamic_pointer_cast<CashCostDescription>(appointment.GetSkipCost(At(1800)));
    ASSERT_TRUE(cost);
    // 40 x 1800 / 3600 = 20; the changed rate gives the same count as the default rate would for a
    // full hour.
    EXPECT_EQ(cost->count, 20);
    EXPECT_EQ(AppointmentNodeExtensions::GetSkipCost(node, At(1800), nullptr)->count, 20);
    // Puts null in place of the lent database, which must not be used once the fixture is gone.
    DescriptionDatabase released(nullptr);
}

TEST_F(AppointmentSkipTest, TheSaveSideBuySkipChargesTheRecord) {
    fixture.Give(twin, *fixture.promoCash, 50);
    AppointmentNode node;
    AppointmentNodeExtensions::BuySkip(node, twin.save(), kNow, defaultPrice, twin.uidPool());
    EXPECT_FALSE(node.skipped);  // not started: nothing bought
    AppointmentNodeExtensions::Start(node, kNow, 3600);
    AppointmentNodeExtensions::BuySkip(node, twin.save(), At(1800), defaultPrice, twin.uidPool());
    EXPECT_TRUE(node.skipped);
    EXPECT_TRUE(AppointmentNodeExtensions::IsCompleted(node, At(1800)));
    // Half an hour at the default 20 per hour costs 10, so 40 of the 50 remain.
    EXPECT_EQ(CountsByDescription(twin.save()).at(kPromo).units, 40);
}

}  // namespace
