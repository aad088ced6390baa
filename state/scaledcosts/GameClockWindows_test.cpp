// Timers and the scaled cost's window on the game clock, driven by a manual time source: the game
// clock's UTC time (with its offset) is what both player models measure against.
#include <gtest/gtest.h>

#include "foundation/time/GameDateTime.h"
#include "foundation/time/IGameTimeService.h"
#include "state/appointments/Appointment.h"
#include "state/costs/testing/CostFixture.h"
#include "state/scaledcosts/ScaledCostClock.h"
#include "state/scaledcosts/ScaledCostItem.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"
#include "state/scaledcosts/ScaledCostItemNode.h"
#include "state/scaledcosts/testing/CashScale.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

using engine::DateTime;

// A time source the test steps by hand, one frame per step.
class ManualTimeService : public Halvorn::Time::IGameTimeService {
  public:
    DateTime now{2026, 1, 5, 23, 50, 0, 0, engine::DateTimeKind::Utc};
    int frame = 0;
    DateTime UtcNow() const override { return now; }
    int FrameCount() const override { return frame; }
    void Advance(double seconds) {
        now = now.AddSeconds(seconds);
        ++frame;
    }
};

class GameClockTest : public ::testing::Test {
  protected:
    void TearDown() override { ScaledCostClock::SetNowUtc(nullptr); }

    std::shared_ptr<ManualTimeService> time = std::make_shared<ManualTimeService>();
    Halvorn::Time::GameDateTime clock{time};
};

TEST_F(GameClockTest, AnAppointmentRunsOnTheGameClock) {
    Appointment appointment;
    appointment.Start(clock.NowUtc(), 600, 0.25f);
    EXPECT_FLOAT_EQ(appointment.GetTimeLeft(clock.NowUtc()), 450);
    time->Advance(449);
    EXPECT_TRUE(appointment.IsActive(clock.NowUtc()));
    EXPECT_FLOAT_EQ(appointment.GetTimeLeft(clock.NowUtc()), 1);
    time->Advance(1);
    EXPECT_TRUE(appointment.IsCompleted(clock.NowUtc()));
    // A debug offset moves the game clock, and the timer with it.
    appointment.Start(clock.NowUtc(), 600, 0);
    clock.timeOffset(600);
    EXPECT_TRUE(appointment.IsCompleted(clock.NowUtc()));
}

TEST_F(GameClockTest, BothModelsMeasureTheWindowOnTheGameClock) {
    CostFixture fixture;
    ScaledCostItemDescription* oil = &AddCashScale(fixture.descriptions, {{0, 10}, {1, 20}}, 3600);
    TwinModelHarness twin(fixture.descriptions);
    fixture.Give(twin, *fixture.promoCash, 100);
    ScaledCostClock::SetGameDateTime(&clock);

    // A purchase as a command makes it: the live payment, then the same cost on the save record.
    auto buy = [&] {
        ResourceCostList taken;
        const bool paid = oil->TryDeduct(twin.live(), taken);
        if (paid) {
            EXPECT_TRUE(oil->TryDeduct(twin.save(), twin.uidPool()));
        }
        return paid;
    };
    ASSERT_TRUE(buy());  // 10, and the window opens at the game clock's time
    const DateTime opened = clock.NowUtc();
    time->Advance(1800);
    ASSERT_TRUE(buy());  // 20
    EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 70);
    time->Advance(1800);  // the hour has passed on both models at the same moment
    ASSERT_TRUE(buy());   // 10 again, a new window
    EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 60);
    EXPECT_EQ(twin.Differences(), "");
    auto node = LocalUserNodeExtensions::FindItem<ScaledCostItemNode>(twin.save(), 10002);
    auto item = twin.live().FindItem<ScaledCostItem>(10002);
    EXPECT_EQ(node->currentUses, 1);
    EXPECT_EQ(item->currentUses, 1);
    EXPECT_EQ(item->appointment->startTime, opened.AddSeconds(3600));
    EXPECT_EQ(node->appointment->startTime, item->appointment->ToAppointmentNode()->startTime);
}

}  // namespace
