/*
 * Checks the step events against a clock that moves only when a test advances it, and against taps
 * fed in as mouse presses. The fixture steps the runtime by hand so that the counter's Update sees
 * the input, and the tests read the event's parameters back as text. The stopwatch and counter are
 * static, so each test depends on the one before having cleaned up.
 */
#include "tutorial/analytics/TutorialStepAnalyticsUtils.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/UiRuntime.h"
#include "tutorial/analytics/TouchCounter.h"
#include "tutorial/script/TutorialStepAnalytics.h"

namespace {

class TutorialStepAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override {
        // Without this the static stopwatch would outlive the test, and a test that expects no
        // stepTime could find one.
        TutorialStepAnalyticsUtils::Stop();
        engine::Input::Reset();
    }
    // Advances the runtime but not the stopwatch's clock: the four frames of two taps leave a
    // stepTime of 4.5 at exactly 4.5.
    void Frame() { runtime->Step(1.0 / 30); }
    // A press and its release, as a player taps.
    void Tap() {
        engine::Input::SetMouseButton(0, true);
        // The counter polls for presses in Update, so the press needs a frame of its own before
        // the release.
        Frame();
        engine::Input::SetMouseButton(0, false);
        Frame();
    }
    static std::string Param(const AnalyticsEvent& event, AnalyticsEventParameter key) {
        // An absent parameter gives "missing" and one whose value has no text gives "null", so a
        // failure tells the two apart.
        const AnalyticsValue* value = event.GetParam(key);
        return value ? value->Text().value_or("null") : "missing";
    }

    // Declared before the runtime, so the override is in place when the runtime is built and
    // outlasts it on destruction.
    engine::ScopedClockOverride clock{engine::DateTime(2026, 12, 26, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    // Ends each frame's input, as the game's loop does.
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
};

TEST_F(TutorialStepAnalyticsTest, StepsCarryTheTimeSinceThePreviousStepAndTheTapsInBetween) {
    Tap();  // before the script: not counted
    TutorialStepAnalyticsUtils::Start();
    clock.Advance(engine::TimeSpan::FromSeconds(4.5));
    Tap();
    Tap();
    auto first = TutorialStepAnalyticsUtils::Create("onboarding_meta_01_001");
    EXPECT_EQ(first->eventName, AnalyticsEventName::tutorialStep);
    EXPECT_EQ(Param(*first, AnalyticsEventParameter::stepName), "onboarding_meta_01_001");
    EXPECT_EQ(Param(*first, AnalyticsEventParameter::stepTime), "4.5");
    EXPECT_EQ(Param(*first, AnalyticsEventParameter::tapsSinceLastStep), "2");
    // The test does not set whether this is a first launch, so either spelling of the flag passes.
    const std::string firstSession = Param(*first, AnalyticsEventParameter::firstSession);
    EXPECT_TRUE(firstSession == "True" || firstSession == "False") << firstSession;

    clock.Advance(engine::TimeSpan::FromSeconds(1.25));
    auto second = TutorialStepAnalyticsUtils::Create("onboarding_meta_01_002");
    EXPECT_EQ(Param(*second, AnalyticsEventParameter::stepTime), "1.25") << "measured from the previous step";
    // The two earlier taps were zeroed by the first Create, and none came since.
    EXPECT_EQ(Param(*second, AnalyticsEventParameter::tapsSinceLastStep), "0");
}

TEST_F(TutorialStepAnalyticsTest, OutsideAScriptAStepHasNoTapsAndItsFirstHasNoTime) {
    auto outside = TutorialStepAnalyticsUtils::Create("core_03");
    EXPECT_FALSE(outside->ContainsParam(AnalyticsEventParameter::stepTime));
    EXPECT_FALSE(outside->ContainsParam(AnalyticsEventParameter::tapsSinceLastStep));
    // The event still starts a stopwatch for the next one.
    clock.Advance(engine::TimeSpan::FromSeconds(2));
    auto next = TutorialStepAnalyticsUtils::Create("core_04_001");
    EXPECT_EQ(Param(*next, AnalyticsEventParameter::stepTime), "2");
}

TEST_F(TutorialStepAnalyticsTest, StopDropsTheStopwatchAndTheCounter) {
    TutorialStepAnalyticsUtils::Start();
    ASSERT_NE(TutorialStepAnalyticsUtils::touchCounter(), nullptr);
    TutorialStepAnalyticsUtils::Stop();
    Frame();
    EXPECT_EQ(TutorialStepAnalyticsUtils::touchCounter(), nullptr);
    EXPECT_FALSE(TutorialStepAnalyticsUtils::hasStopwatch());
}

TEST_F(TutorialStepAnalyticsTest, OnceInstalledTheScriptsUseTheTimedForms) {
    TutorialStepAnalyticsUtils::Install();
    // Goes through TutorialStepAnalytics on purpose: the time and tap below can be there only if
    // Install connected the timed forms.
    TutorialStepAnalytics::Start();
    clock.Advance(engine::TimeSpan::FromSeconds(3));
    Tap();
    auto event = TutorialStepAnalytics::Create(TutorialAnalyticsStepName::core_02_001);
    EXPECT_EQ(Param(*event, AnalyticsEventParameter::stepName), "core_02_001");
    EXPECT_EQ(Param(*event, AnalyticsEventParameter::stepTime), "3");
    EXPECT_EQ(Param(*event, AnalyticsEventParameter::tapsSinceLastStep), "1");
    TutorialStepAnalytics::Stop();
    EXPECT_EQ(TutorialStepAnalyticsUtils::touchCounter(), nullptr);
    TutorialStepAnalytics::Reset();
}

}  // namespace
