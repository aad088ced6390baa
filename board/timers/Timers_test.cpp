// Timers on screen: the listener's refresh steps and completions, and the display's text and fill,
// on a manual frame clock and a game clock the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/testing/ManualGameClock.h"
#include "board/timers/AppointmentDisplay.h"
#include "board/timers/AppointmentListener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The three counters are shared by every listener a test creates, so a test with several phases
// sets them back itself.
struct TimersTest : ::testing::Test {
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    ManualGameClock clock;
    std::shared_ptr<Appointment> appointment = std::make_shared<Appointment>();
    int started = 0, refreshed = 0, completed = 0;

    void TearDown() override {
        // The scene objects are dropped while the runtime still exists.
        engine::SceneManager::Reset();
        runtime.reset();
    }
    AppointmentListener* Listener() {
        auto* listener = engine::GameObject::Create("Listener")->AddComponent<AppointmentListener>();
        listener->gameDateTime = &clock;
        listener->AppointmentStarted.Add([this](AppointmentListener&) { ++started; });
        listener->AppointmentRefreshed.Add([this](AppointmentListener&) { ++refreshed; });
        listener->AppointmentCompleted.Add([this](AppointmentListener&) { ++completed; });
        return listener;
    }
    // Frames of 1/60 s; the game clock moves with them.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.9 s gives 54 frames even if the product
        // falls just short.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so a refresh inside the step sees the time at the end of that
            // frame.
            clock.Advance(1.0 / 60);
            runtime->Step(1.0 / 60);
        }
    }
};

TEST_F(TimersTest, AStepOfZeroRefreshesAtEveryPhysicsStepAndAPositiveStepEverySoManySeconds) {
    // In 3 s there are 3 / 0.02 = 150 physics steps, plus the first refresh makes 151; the bounds
    // allow for how frames and physics steps line up. With 1.5 s the refreshes fall at 0, 1.5 and
    // 3 s, exactly 3.
    struct {
        float step;
        int low, high;
    } cases[] = {{0.0f, 149, 152}, {1.5f, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        refreshed = 0;
        // The timer starts afresh for each case, and its hour far outlasts the 3 s run, so no
        // completion cuts the count short.
        appointment->Start(clock.now, 3600, 0);
        AppointmentListener* listener = Listener();
        listener->SetAppointment(appointment, c.step);
        Run(3.0);
        // The first step at once, then one per fixed step (0.02 s) or per 1.5 s.
        EXPECT_GE(refreshed, c.low);
        EXPECT_LE(refreshed, c.high);
        // Otherwise the listener of the first case would go on counting during the second.
        engine::DestroyImmediate(listener->gameObject());
    }
}

TEST_F(TimersTest, AnUnstartedTimerRaisesNothingUntilItStarts) {
    Listener()->SetAppointment(appointment, 0);
    Run(0.5);
    EXPECT_EQ(started + refreshed + completed, 0);
    // Start raises the timer's event, which starts the routine and runs its first step, so the
    // counts change without a frame.
    appointment->Start(clock.now, 60, 0);
    EXPECT_EQ(started, 1) << "at once, inside Start";
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(TimersTest, ASkipCompletesAtOnceAndTheTimerRunningOutCompletesAtTheNextStep) {
    appointment->Start(clock.now, 60, 0);
    Listener()->SetAppointment(appointment, 0);
    Run(0.1);
    // Only about 0.1 s of 60 has passed, so the completion can come from nothing but the skip.
    appointment->ForceSkip();
    EXPECT_EQ(completed, 1) << "the skip's own event";

    // The skip has been counted, so the second phase starts from zero with a timer of its own.
    completed = 0;
    auto other = std::make_shared<Appointment>();
    other->Start(clock.now, 1, 0);
    AppointmentListener* listener = Listener();
    listener->SetAppointment(other, 0);
    Run(0.9);
    EXPECT_EQ(completed, 0);
    // The owner resets the timer when it completes, as the recharge and cycle owners do.
    listener->AppointmentCompleted.Add([&](AppointmentListener&) { other->Reset(false); });
    // 12 more frames bring the total to 1.1 s, past the length of 1 s.
    Run(0.2);
    EXPECT_EQ(completed, 1);
    Run(1.0);
    EXPECT_EQ(completed, 1) << "a reset timer is no longer watched";
}

TEST_F(TimersTest, ACompletionFoundInTheFirstStepIsReportedAgainAtTheNextStep) {
    // The first step's finish stops the routine recorded before it (none), so the new routine
    // reports the still completed timer once more and then stops itself.
    appointment->Start(clock.now - engine::TimeSpan::FromSeconds(120), 60, 0);
    // The timer began 120 s ago and lasts 60 s, so it is already over when the first step looks.
    Listener()->SetAppointment(appointment, 0);
    EXPECT_EQ(completed, 1);
    Run(0.5);
    // Half a second holds about 25 physics steps, yet only one more completion comes, because the
    // second finish stops the recorded routine.
    EXPECT_EQ(completed, 2);
}

// Adds a display with a label and a fill. It gets the test's clock directly, so it needs no
// service locator.
struct AppointmentDisplayTest : TimersTest {
    AppointmentDisplay* display = nullptr;
    engine::Text* label = nullptr;
    engine::Image* fill = nullptr;

    void SetUp() override {
        engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("Timer");
        display = object->AddComponent<AppointmentDisplay>();
        display->gameDateTime = &clock;
        label =
            engine::GameObject::Create<engine::RectTransform>("Label", object)->AddComponent<engine::Text>();
        fill =
            engine::GameObject::Create<engine::RectTransform>("Fill", object)->AddComponent<engine::Image>();
        display->timeText = label;
        display->fillableImage = fill;
    }
};

TEST_F(AppointmentDisplayTest, TheTextShowsMinutesAndSecondsOrHoursWithTheLongerFormat) {
    // 245.7 s is 4 min 5.7 s, and the fraction is cut, not rounded. 3725 s is 1 h 2 min 5 s: the
    // short format leaves the hour out, the longer one shows it through {0}.
    struct {
        float left;
        std::string format;
        std::string want;
    } cases[] = {
        {245.7f, "{1:%m}m {1:%s}s", "4m 5s"},
        {3725.0f, "{1:%m}m {1:%s}s", "2m 5s"},
        {3725.0f, "{0}h {1:%m}m", "1h 2m"},
        {0.0f, "{1:%m}m {1:%s}s", "0m 0s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        display->timeFormat = c.format;
        EXPECT_EQ(display->FormatTimeLeft(c.left), c.want);
    }
    appointment->Start(clock.now, 245.7f, 0);
    display->timeFormat = "{1:%m}m {1:%s}s";
    display->SetObjectToConsume(appointment);
    // Binding a running timer fills the label at once, before any frame.
    EXPECT_EQ(label->text(), "4m 5s");
    Run(5.0);
    // 245.7 - 5 leaves 240.7 s, which is 4 minutes and a cut fraction.
    EXPECT_EQ(label->text(), "4m 0s");
}

TEST_F(AppointmentDisplayTest, AnInverseFillStartsFullAndEmptiesAsTimePasses) {
    // Set before binding, since the starting fill is chosen there.
    display->inverseFill = true;
    int finished = 0;
    display->OnTimerFinished.Add([&] { ++finished; });
    display->SetObjectToConsume(appointment);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    // The length is set only now, after the binding, so the display must take the duration again
    // at the start for the half-way fill to be right.
    appointment->Start(clock.now, 10, 0);
    Run(5.0);
    // The tolerance of 0.02 is 0.2 s of this timer, more than the lag of a refresh step.
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    Run(5.1);
    // At 10.1 s the inverse value is slightly below 0, and the image shows it as 0.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_GE(finished, 1);
    display->Unset();
    EXPECT_EQ(display->appointmentListener, nullptr);
    EXPECT_TRUE(display->refresh.empty());
}

TEST_F(AppointmentDisplayTest, ATimerOfNoLengthSaturatesTheFillAndShowsZero) {
    appointment->Start(clock.now, 0, 0);
    // At exactly 0 s elapsed the progress would be 0; one second makes it infinite, which the
    // image shows as a full fill.
    clock.Advance(1);
    display->SetObjectToConsume(appointment);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(label->text(), "0m 0s");
}

}  // namespace
