#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Counts its fixed steps and frames, and runs a routine that counts the
// fixed steps it waited for.
class Stepper : public Component {
  public:
    int fixedSteps = 0;
    int frames = 0;
    int routineSteps = 0;
    int stepsSeenByRoutine = 0;
    void Start() override { StartRoutine(CountFixedSteps()); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++frames; }

  private:
    Routine CountFixedSteps() {
        for (;;) {
            co_yield WaitForFixedUpdate{};
            ++routineSteps;
            // Resumed after the components' fixed step, once per step.
            stepsSeenByRoutine = fixedSteps;
        }
    }
};

TEST(FixedStep, ComponentsAndRoutinesStepAtTheFixedRateWhateverTheFrameRate) {
    struct {
        double frameSeconds;
        int frames;
    } cases[] = {{0.005, 40}, {0.040, 5}, {0.020, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        auto runtime = Runtime::WithManualClock();
        Time::SetFixedDeltaTime(0.02f);
        auto* stepper = GameObject::Create("stepper")->AddComponent<Stepper>();
        // The first frame starts it; its fixed steps begin on the next one.
        runtime->Step(0.0);
        runtime->StepFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(stepper->frames, c.frames + 1);
        EXPECT_EQ(stepper->fixedSteps, 10) << "0.2 s of frames at 20 ms steps";
        EXPECT_EQ(stepper->routineSteps, 10);
        EXPECT_EQ(stepper->stepsSeenByRoutine, 10);
    }
}

}  // namespace
}  // namespace engine
