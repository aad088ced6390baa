/*
 * Exercises the Animator, the legacy Animation and the ParticleEffect components by stepping a
 * manual clock and checking state, sampled values, particle counts and raised events. Small
 * builder functions assemble states, parameters, conditions and transitions, and most animator
 * tests share one door controller made from them. The fixture's journal records the door's events
 * in the order they arrive. Times are chosen as multiples of the quarter-second frame, so each
 * expectation can be worked out by counting frames.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using Mode = AnimatorCondition::Mode;
using Type = AnimatorControllerParameterType;

// Leaves motion null, so Length() answers the length given here and no clip is needed.
AnimatorState State(const std::string& name, float length, bool loop) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    return s;
}
// There is no argument for a bool default, so Bool and Trigger parameters start out false.
AnimatorControllerParameter Param(const std::string& name, Type type, float f = 0, int i = 0) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    p.defaultFloat = f;
    p.defaultInt = i;
    return p;
}
AnimatorCondition When(Mode mode, const std::string& parameter, float threshold = 0) {
    AnimatorCondition c;
    c.mode = mode;
    c.parameter = parameter;
    c.threshold = threshold;
    return c;
}
// With the default arguments the transition neither waits for an exit time nor fades: it cuts over
// as soon as its single condition holds.
AnimatorStateTransition To(const std::string& destination, AnimatorCondition condition,
                           bool hasExitTime = false, float exitTime = 1, float duration = 0) {
    AnimatorStateTransition t;
    t.destination = destination;
    t.conditions = {condition};
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    t.duration = duration;
    return t;
}
AnimationEvent At(float time, const std::string& function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    return e;
}

// Idle loops; "open" goes to Opening (1 s, once) which raises OnOpened at its
// end and then waits for the bool "closing" to go to Closing.
std::shared_ptr<AnimatorController> DoorController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Door";
    // The count of 2 stays under the any-state threshold of 5, so that transition is idle until a
    // test raises it.
    c->parameters = {Param("open", Type::Trigger), Param("closing", Type::Bool),
                     Param("speed", Type::Float, 1.5f), Param("count", Type::Int, 0, 2)};
    AnimatorControllerLayer base;
    base.name = "Base Layer";
    AnimatorState idle = State("Idle", 2, true);
    idle.transitions.push_back(To("Opening", When(Mode::If, "open")));
    AnimatorState opening = State("Opening", 1, false);
    opening.events.push_back(At(0.5f, "OnHalfOpen"));
    opening.events.push_back(At(1.0f, "OnOpened"));
    // Waits for the full second of Opening (normalized time 1.0) as well as for the bool, then
    // fades for 0.5 s, which is two frames.
    opening.transitions.push_back(To("Closing", When(Mode::If, "closing"), true, 1.0f, 0.5f));
    AnimatorState closing = State("Closing", 1, false);
    // The states are copied here, so their events and transitions must be complete before this
    // line. Idle comes first because defaultState is left empty, which makes the first state the
    // starting one.
    base.states = {idle, opening, closing};
    base.anyStateTransitions.push_back(To("Idle", When(Mode::Greater, "count", 5)));
    c->layers.push_back(base);
    return c;
}

// GoogleTest builds a new fixture for each test, so runtime and journal start afresh every time.
class AnimatorTest : public ::testing::Test {
  protected:
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    Journal journal;
    // Puts the door controller on a new object and binds both of its events to the journal, so a
    // test can check their order and whether one was repeated.
    Animator* Make() {
        auto* animator = GameObject::Create("door")->AddComponent<Animator>();
        animator->SetController(DoorController());
        animator->events.Bind("OnHalfOpen", [this](const AnimationEvent&) { journal.push_back("half"); });
        animator->events.Bind("OnOpened", [this](const AnimationEvent&) { journal.push_back("opened"); });
        return animator;
    }
    // One frame is 0.25 s, so four make a second. A quarter is exact in binary, so the steps add
    // up to times such as 1.0 without rounding drift.
    void Run(int frames) { runtime->StepFrames(frames, 0.25); }
};

TEST_F(AnimatorTest, ParametersByNameAndHashWithDefaults) {
    Animator* a = Make();
    EXPECT_EQ(a->parameterCount(), 4);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_EQ(a->GetInteger("count"), 2);
    // Writing by hash and reading by name, and the reverse below, shows that both reach the same
    // parameter.
    a->SetBool(Animator::StringToHash("closing"), true);
    EXPECT_TRUE(a->GetBool("closing"));
    a->SetInteger("count", 4);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("count")), 4);
    // The warning is expected, so it is kept off the console; the capture still receives it.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    a->SetBool("missing", true);
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter 'missing' does not exist."));
}

TEST_F(AnimatorTest, TriggerFiresTransitionOnceAndEventsReachEntryPoints) {
    Animator* a = Make();
    // One frame without the trigger shows that Idle is the starting state and stays put.
    Run(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetTrigger("open");
    // The transition takes this frame and Opening starts at 0, so the two frames that follow bring
    // it to exactly 0.5, where OnHalfOpen sits.
    Run(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_FALSE(a->GetBool("open")) << "the trigger was consumed";
    Run(2);
    EXPECT_EQ(journal, (Journal{"half"}));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    // Reaches 1.0 s, the very end of the state, where an event must still be raised although the
    // state does not loop.
    Run(2);
    EXPECT_EQ(journal, (Journal{"half", "opened"})) << "the end-of-clip event";
    // "closing" is still false, so the exit transition is held back and Opening runs on to 1.5.
    Run(2);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-5)
        << "a finished state keeps counting";
    EXPECT_EQ(journal.size(), 2u) << "a non-looping state raises its events once";
}

TEST_F(AnimatorTest, ExitTimeTransitionCrossFadesWithCurrentAndNextStates) {
    Animator* a = Make();
    a->Play("Opening");
    a->SetBool("closing", true);
    // Four frames bring Opening to normalized time 1.0. The fade begins there, and until it is
    // over Opening remains the current state and Closing is the next one.
    Run(4);
    EXPECT_TRUE(a->IsInTransition(0)) << "exit time reached: fading for half a second";
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Closing"));
    // The 0.5 s fade ends here. Closing has been advancing during the fade, so it takes over at
    // 0.5 of its 1 s length and not at 0.
    Run(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closing"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    // Outside a transition there is no next state, which shows as an empty name.
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, AnyStateTransitionPlayAndCrossFade) {
    Animator* a = Make();
    // The last argument is a normalized start time, which must be visible before any frame has
    // run.
    a->Play("Closing", 0, 0.25f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5);
    a->SetInteger("count", 6);
    Run(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "from any state";
    // Put back under the threshold, or the any-state transition would pull the animator to Idle
    // again during the cross-fade.
    a->SetInteger("count", 0);
    // The fade length is a fraction of the current state's length: 0.25 of Idle's 2 s is 0.5 s,
    // hence two frames.
    a->CrossFade("Opening", 0.25f);
    EXPECT_TRUE(a->IsInTransition(0));
    Run(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Opening")) << "a quarter of Idle's 2 s";
    Log::SetConsoleEnabled(false);
    LogCapture log;
    a->Play("Nowhere");
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("State could not be found"));
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Idle")));
}

TEST_F(AnimatorTest, UnboundEventIsLoggedAndLoopingEventsRepeat) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorControllerLayer layer;
    AnimatorState spin = State("Spin", 1, true);
    spin.events.push_back(At(0.5f, "Tick"));
    spin.events.push_back(At(0.75f, "Unbound"));
    // The layer names no default state, so Spin, being first, starts by itself.
    layer.states = {spin};
    c->layers.push_back(layer);
    auto* a = GameObject::Create("spinner")->AddComponent<Animator>();
    a->SetController(c);
    int ticks = 0;
    a->events.Bind("Tick", [&](const AnimationEvent&) { ++ticks; });
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // Twelve frames are 3 s, or three loops of the 1 s state, so Tick is due at 0.5, 1.5 and 2.5
    // s.
    Run(12);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnimationEvent 'Unbound' has no receiver!"));
}

TEST_F(AnimatorTest, LegacyAnimationPlaysRewindsAndStopsAtTheEnd) {
    GameObject* go = GameObject::Create("pulse");
    // Kept inactive until the clip and the handler are in place, since activation is what starts
    // playback.
    go->SetActive(false);
    auto* animation = go->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("pulse", 0);
    // Starts at a value the curve never gives, so reading 0 later proves that the clip was
    // sampled.
    float value = -1;
    // Rises from 0 to 10 over one second, so each frame adds 2.5.
    clip->AddCurve(AnimationCurve::Linear(0, 0, 1, 10), [&](float v) { value = v; });
    clip->AddEvent(At(1.0f, "Done"));
    int done = 0;
    animation->events.Bind("Done", [&](const AnimationEvent&) { ++done; });
    animation->clip = clip;
    go->SetActive(true);
    EXPECT_TRUE(animation->isPlaying()) << "plays automatically";
    EXPECT_EQ(value, 0);
    Run(2);
    EXPECT_NEAR(value, 5, 1e-4);
    // Rewinding samples the start at once, without waiting for a frame, and does not stop
    // playback.
    animation->Rewind();
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(animation->isPlaying());
    // A full second from the rewound start: the curve ends at 10, the event at 1.0 fires once and
    // playback stops.
    Run(4);
    EXPECT_NEAR(value, 10, 1e-4);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(animation->Play());
    Run(1);
    EXPECT_NEAR(value, 2.5f, 1e-4) << "playing a finished clip starts it over";
    EXPECT_FALSE(animation->Play("unknown"));
}

TEST_F(AnimatorTest, ParticleEffectTimeline) {
    GameObject* go = GameObject::Create("sparkle");
    go->SetActive(false);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->duration = 1;
    fx->startLifetime = 0.5f;
    fx->emissionRate = 8;
    fx->burstCount = 3;
    // Activation would otherwise start the effect, and the check that it is stopped would fail.
    fx->playOnAwake = false;
    go->SetActive(true);
    EXPECT_TRUE(fx->isStopped());
    // There is no start delay, so the burst of 3 appears inside Play, before any frame.
    fx->Play();
    EXPECT_EQ(fx->particleCount(), 3) << "the burst";
    Run(2);
    EXPECT_TRUE(fx->isEmitting());
    // The clock reaches the 1 s duration. This last step still emits 8 * 0.25 = 2 particles, which
    // keep the effect playing.
    Run(2);
    EXPECT_FALSE(fx->isEmitting()) << "emits for its duration";
    EXPECT_TRUE(fx->isPlaying()) << "its particles live on";
    // Those last particles reach their 0.5 s lifetime after two more frames and are removed.
    Run(2);
    EXPECT_TRUE(fx->isStopped());
    fx->Play();
    // Clearing also drops the new burst, so the effect is stopped at once with no frame needed.
    fx->Stop(true, ParticleEffect::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(fx->isStopped());
}

}  // namespace
}  // namespace engine
