/*
 * Tests the timer rules, the price formula and the conversion to the save record. The first group
 * drives one live appointment through start, progress, skip and reset, counting the events it
 * raises. The next checks prices and advertisement limits, mainly through tables of cases around
 * the boundaries. The last group writes and reads nodes, and compares the rules that work on a
 * node with those of the live appointment. No test waits for real time, since each instant is
 * passed in.
 */
#include "state/appointments/Appointment.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/util/Exceptions.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/appointments/AppointmentNode.h"
#include "state/appointments/AppointmentNodeExtensions.h"
#include "state/costs/CashCostDescription.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The tests step time by hand: every "now" is this instant plus some seconds.
const DateTime kNow(2026, 3, 14, 9, 26, 53, 0, DateTimeKind::Utc);
DateTime At(double seconds) {
    return kNow.AddSeconds(seconds);
}

struct EventCounts {
    int started = 0;
    int skipped = 0;
    int reseted = 0;
};
// The handlers hold a reference to counts, so it must outlive every event the appointment raises.
void Count(Appointment& appointment, EventCounts& counts) {
    appointment.Started.Add([&counts](Appointment&) { ++counts.started; });
    appointment.Skipped.Add([&counts](Appointment&) { ++counts.skipped; });
    appointment.Reseted.Add([&counts](Appointment&) { ++counts.reseted; });
}

TEST(AppointmentTest, ANewAppointmentIsUnset) {
    Appointment appointment(600);
    EXPECT_FALSE(appointment.HasStarted());
    EXPECT_FALSE(appointment.IsCompleted(kNow));
    EXPECT_FALSE(appointment.IsActive(kNow));
    EXPECT_EQ(appointment.GetElapsedTime(kNow), 0);
    // Elapsed time is 0 before the start, so the whole duration counts as left.
    EXPECT_EQ(appointment.GetTimeLeft(kNow), 600);
    EXPECT_FALSE(appointment.GetCompleteTime().has_value());
    EXPECT_EQ(appointment.startTime, DateTime::UnixEpoch());
}

TEST(AppointmentTest, StartWithProgressResumesThatFractionDone) {
    Appointment appointment;
    EventCounts counts;
    Count(appointment, counts);
    appointment.Start(kNow, 600, 0.25f);
    EXPECT_EQ(counts.started, 1);
    // 0.25 x 600 = 150 s already done, so the start lies that far before kNow.
    EXPECT_EQ(appointment.startTime, At(-150));
    EXPECT_EQ(appointment.GetTimeLeft(kNow), 450);
    EXPECT_EQ(appointment.GetElapsedTime(kNow), 150);
    EXPECT_TRUE(appointment.IsActive(kNow));
    EXPECT_TRUE(appointment.IsActive(At(449.9)));
    // The end is inclusive: 450 s after kNow the elapsed time equals the duration, and that
    // already completes it.
    EXPECT_TRUE(appointment.IsCompleted(At(450)));
    EXPECT_EQ(appointment.GetTimeLeft(At(500)), 0);
    EXPECT_EQ(appointment.GetCompleteTime(), At(450));
    // Before the start the elapsed time is negative and more than the duration is left.
    EXPECT_EQ(appointment.GetElapsedTime(At(-200)), -50);
}

TEST(AppointmentTest, ProgressIsClampedToTheWholeDuration) {
    struct Case {
        float progress;
        double wantElapsed;
        bool wantCompleted;
    } cases[] = {{1.7f, 600, true}, {1.0f, 600, true}, {-0.5f, 0, false}, {0.0f, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        // A fresh appointment for each case, so the expected count of one start holds.
        Appointment appointment;
        EventCounts counts;
        Count(appointment, counts);
        appointment.Start(kNow, 600, c.progress);
        EXPECT_EQ(counts.started, 1);  // raised even when it is done at once
        EXPECT_EQ(appointment.GetElapsedTime(kNow), c.wantElapsed);
        EXPECT_EQ(appointment.IsCompleted(kNow), c.wantCompleted);
    }
}

TEST(AppointmentTest, ASkipCompletesAtOnceAndAStartClearsIt) {
    Appointment appointment;
    EventCounts counts;
    Count(appointment, counts);
    appointment.Start(kNow, 600, 0);
    appointment.ForceSkip();
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_TRUE(appointment.IsCompleted(kNow));
    EXPECT_FALSE(appointment.IsActive(kNow));
    // No completion time is given, although the timer is completed, because it ended by the skip.
    EXPECT_FALSE(appointment.GetCompleteTime().has_value());
    // Restart keeps the 600 s set by Start, so the timer is running again once the flag is
    // cleared.
    appointment.Restart(At(10), 0);
    EXPECT_FALSE(appointment.skipped());
    EXPECT_TRUE(appointment.IsActive(At(10)));
}

TEST(AppointmentTest, ResetRaisesItsEventOnlyWhenAsked) {
    Appointment appointment;
    EventCounts counts;
    Count(appointment, counts);
    appointment.Start(kNow, 60, 0);
    // Skipped first, so that the reset has a flag to clear as well as a start and a duration.
    appointment.ForceSkip();
    appointment.Reset(false);
    EXPECT_EQ(counts.reseted, 0);
    EXPECT_FALSE(appointment.HasStarted());
    EXPECT_FALSE(appointment.skipped());
    EXPECT_EQ(appointment.duration, 0);
    // Resetting an appointment that is already unset still raises the event when asked.
    appointment.Reset(true);
    EXPECT_EQ(counts.reseted, 1);
}

TEST(AppointmentCostDescriptionTest, PricesTheTimeLeftRoundedUp) {
    AppointmentCostDescription price;  // cashPerHour 20
    struct Case {
        float timeLeft;
        // At 20 per hour, 180 s is exactly 1 cash and stays 1, while 181 s gives 1.0056 and
        // becomes 2. Any time above 0 costs at least 1.
        int want;
    } cases[] = {{3600, 20}, {1, 1}, {0, 0}, {181, 2}, {180, 1}, {7200, 40}, {0.001f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        EXPECT_EQ(price.GetCost(c.timeLeft)->count, c.want);
    }
}

TEST(AppointmentCostDescriptionTest, AnAdvertisementSkipsOnlyBelowTheThreshold) {
    AppointmentCostDescription price;
    // Even with 0 s left the test is 0 < -1, which is false.
    EXPECT_FALSE(price.CanSkipWithAd(0));  // the default -1 never allows it
    price.skipWithAdThreshold = 300;
    struct Case {
        double elapsed;  // of a 600 s appointment
        // The threshold is compared with the time left: 301 s elapsed leaves 299, which is below
        // 300, while 300 s elapsed leaves exactly 300 and is refused.
        bool want;
    } cases[] = {{301, true}, {300, false}, {0, false}, {599, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Appointment appointment;
        appointment.Start(kNow, 600, 0);
        EXPECT_EQ(appointment.CanSkipWithAd(At(c.elapsed), &price), c.want);
        // Asked after CanSkipWithAd because a successful skip completes the appointment, and the
        // question would then be answered with false.
        EXPECT_EQ(appointment.TrySkipWithAd(At(c.elapsed), &price), c.want);
        EXPECT_EQ(appointment.skipped(), c.want);
    }
    // A completed or unset appointment is never skipped by an advertisement.
    Appointment unset(100);
    EXPECT_FALSE(unset.TrySkipWithAd(kNow, &price));
    Appointment done;
    done.Start(kNow, 100, 0);
    // At 100 s no time is left, which is below the threshold of 300, so it is the completion check
    // that refuses.
    EXPECT_FALSE(done.CanSkipWithAd(At(100), &price));
    EXPECT_FALSE(done.TrySkipWithAd(At(100), &price));
}

TEST(AppointmentTest, SkipCostFollowsTheTimeLeft) {
    AppointmentCostDescription price;
    Appointment appointment;
    appointment.Start(kNow, 3600, 0);
    auto cost =
        std::dynamic_pointer_cast<CashCostDescription>(appointment.GetSkipCost(At(3600 - 181), &price));
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->count, 2);
    EXPECT_EQ(appointment.GetSkipCost(At(3600), &price), nullptr);  // completed: nothing to skip
    // A timer that has not started has nothing to skip, so no price.
    Appointment unset(3600);
    EXPECT_EQ(unset.GetSkipCost(kNow, &price), nullptr);
}

TEST(AppointmentNodeTest, ARunningAppointmentRoundTripsToTheMillisecond) {
    Appointment appointment;
    // The odd 123 ms shows that the start keeps its milliseconds, and 90.5 s that fractions of a
    // second survive.
    appointment.Start(kNow.AddMilliseconds(123), 90.5f, 0);
    auto node = appointment.ToAppointmentNode();
    ASSERT_TRUE(dynamic_cast<AppointmentNode*>(appointment.ToNode().get()));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->duration, 90500);
    // A tick is 100 ns, so 10000 of them make a millisecond.
    EXPECT_EQ(node->startTime, (kNow.AddMilliseconds(123) - DateTime::UnixEpoch()).Ticks() / 10000);
    Appointment back;
    back.FromNode(*node);
    EXPECT_EQ(back.startTime, appointment.startTime);
    EXPECT_EQ(back.duration, 90.5f);
    EXPECT_FALSE(back.skipped());

    Appointment unset;
    Appointment unsetBack;
    // Started beforehand, so the test fails if FromNode leaves the old start in place.
    unsetBack.Start(kNow, 5, 0);
    unsetBack.FromNode(*unset.ToNode());
    EXPECT_FALSE(unsetBack.HasStarted());
    EXPECT_EQ(unset.ToAppointmentNode()->startTime, 0);
}

TEST(AppointmentNodeTest, ANodeOfMillisecondsCompletesAfterThatManySeconds) {
    auto node = std::make_shared<AppointmentNode>();
    // Start takes seconds and stores milliseconds, hence 120 becomes 120000.
    AppointmentNodeExtensions::Start(*node, kNow, 120);
    EXPECT_EQ(node->duration, 120000);

    Appointment live;
    // The same node is read into a live appointment so that both sets of rules face identical
    // data.
    live.FromNode(*node);
    struct Case {
        double seconds;
        bool want;
    } cases[] = {{0, false}, {119.999, false}, {120, true}, {121, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(live.IsCompleted(At(c.seconds)), c.want);
        EXPECT_EQ(AppointmentNodeExtensions::IsCompleted(*node, At(c.seconds)), c.want);
        // The node has started in every case, so active is simply the opposite of completed.
        EXPECT_EQ(AppointmentNodeExtensions::IsActive(*node, At(c.seconds)), !c.want);
    }
    EXPECT_FLOAT_EQ(AppointmentNodeExtensions::GetTimeLeft(*node, At(20)), 100);
    EXPECT_DOUBLE_EQ(AppointmentNodeExtensions::GetElapsedTime(*node, At(20)), 20);
}

TEST(AppointmentNodeTest, SaveSideRulesMatchTheLiveOnes) {
    AppointmentNode node;
    EXPECT_FALSE(AppointmentNodeExtensions::HasStarted(node));
    // A start of 0 is the epoch, so the record counts as not started even though its duration of 0
    // has passed.
    EXPECT_FALSE(AppointmentNodeExtensions::IsCompleted(node, kNow));
    EXPECT_EQ(AppointmentNodeExtensions::GetElapsedTime(node, kNow), 0);
    AppointmentCostDescription price;
    EXPECT_EQ(AppointmentNodeExtensions::GetSkipCost(node, kNow, &price), nullptr);

    AppointmentNodeExtensions::Start(node, kNow, 0.0004f);  // rounded to whole milliseconds
    // 0.0004 s is 0.4 ms, which rounds to 0.
    EXPECT_EQ(node.duration, 0);
    AppointmentNodeExtensions::Start(node, kNow, 3600);
    node.skipped = true;
    AppointmentNodeExtensions::Start(node, kNow, 3600);
    EXPECT_TRUE(node.skipped);  // the save-side start keeps the flag
    node.skipped = false;
    EXPECT_EQ(AppointmentNodeExtensions::GetSkipCost(node, At(3600 - 181), &price)->count, 2);
    // 4000 s is past the end, so the time left is 0 and so is the price; the live appointment
    // returns null here.
    EXPECT_EQ(AppointmentNodeExtensions::GetSkipCost(node, At(4000), &price)->count, 0);
    AppointmentNodeExtensions::Reset(node);
    EXPECT_EQ(node.startTime, 0);
    EXPECT_EQ(node.duration, 0);
}

// Shares only the base class with AppointmentNode, so the cast in FromNode yields null and the
// exception follows.
class OtherNode : public Halvorn::Serialization::INode {};

TEST(AppointmentNodeTest, ReadingAnotherKindOfRecordFails) {
    Appointment appointment;
    EXPECT_THROW(appointment.FromNode(OtherNode()), Halvorn::InvalidCastException);
}

}  // namespace
