/*
 * Checks the tween manager by building tweens through its public calls, stepping it a fixed number
 * of frames and comparing values, callback counts and event order. Times are chosen so that each
 * expected number can be worked out by hand, mostly with linear easing and steps of 0.1 s. The
 * manager's list is static and shared by all tests, so the fixture empties it around each one.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Supplies the one float that most tests animate, a helper to build a tween on it, and a clean
// manager.
class TweensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Tweens::Clear();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // Tweens left in the static list hold lambdas that capture the fixture or locals of the
        // test, so they must go before another test steps the manager.
        Tweens::Clear();
        Log::SetConsoleEnabled(true);
    }
    // Steps the manager `frames` times by `dt`.
    static void Run(int frames, float dt = 0.1f) {
        // Both clocks get the same step, so a tween behaves alike here whether or not it ignores
        // the time scale.
        for (int i = 0; i < frames; ++i) Tweens::Update(dt, dt);
    }
    float value = 0;
    // The lambdas capture this, so the tween must not be stepped once the fixture is gone.
    std::shared_ptr<Tweener<float>> FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweensTest, FloatTweenFollowsItsEaseAndCompletesOnce) {
    int completes = 0;
    int updates = 0;
    FloatTo(10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; })->OnUpdate([&] { ++updates; });
    EXPECT_EQ(value, 0) << "nothing moves before the first step";
    // Five steps of 0.1 s are half of the 1 s duration, so the linear value is 5.
    Run(5);
    EXPECT_NEAR(value, 5, 1e-4);
    Run(5);
    EXPECT_NEAR(value, 10, 1e-4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(Tweens::ActiveCount(), 0u) << "auto-killed";
    // Further steps prove that the finished tween no longer fires its callback.
    Run(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweensTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    FloatTo(10, 1)->SetEase(Ease::Linear)->SetDelay(0.5f);
    // Set after the tween was made, to show that creation does not read the getter.
    value = 4;
    Run(2, 0.2f);
    EXPECT_EQ(value, 4) << "still in the delay";
    value = 6;
    // The first 0.4 s fall inside the 0.5 s delay. This step brings the total to 1.0 s, so 0.5 s
    // of the tween has run: 6 + (10 - 6) * 0.5 = 8.
    Run(1, 0.6f);
    EXPECT_NEAR(value, 8, 1e-4) << "half way from 6, where it was when the delay ended";
}

// Each loop lasts 1 s, or 10 frames. Yoyo at frame 13 is 0.3 s into the way back, giving 10 - 3 =
// 7; incremental at frame 15 adds one whole change to the half loop, giving 5 + 10 = 15; the
// endless row at frame 42 is 0.2 s into its fifth loop, giving 2.
TEST_F(TweensTest, LoopTypesTable) {
    struct {
        const char* name;
        LoopType type;
        int loops;
        int frames;
        float want;
    } cases[] = {
        {"restart mid second loop", LoopType::Restart, 2, 15, 5},
        {"restart end", LoopType::Restart, 2, 20, 10},
        {"yoyo mid second loop", LoopType::Yoyo, 2, 15, 5},
        {"yoyo quarter into return", LoopType::Yoyo, 2, 13, 7},
        {"yoyo end is back at start", LoopType::Yoyo, 2, 20, 0},
        {"incremental second loop", LoopType::Incremental, 3, 15, 15},
        {"incremental end", LoopType::Incremental, 3, 30, 30},
        {"endless restart", LoopType::Restart, -1, 42, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the previous row's tween could go on writing to the same value, as the
        // endless one would.
        Tweens::Clear();
        value = 0;
        FloatTo(10, 1)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type);
        Run(c.frames);
        EXPECT_NEAR(value, c.want, 1e-3);
    }
}

// Three loops of 0.2 s need six steps; the other four show that nothing fires after the kill. The
// last loop reports its step before the completion, and auto-kill comes last.
TEST_F(TweensTest, StepCompleteFiresPerLoopAndCompleteOnceAtTheEnd) {
    std::vector<std::string> events;
    FloatTo(1, 0.2f)
        ->SetLoops(3)
        ->OnStepComplete([&] { events.push_back("step"); })
        ->OnComplete([&] { events.push_back("complete"); })
        ->OnKill([&] { events.push_back("kill"); });
    Run(10);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step", "complete", "kill"}));
}

TEST_F(TweensTest, KillWithAndWithoutCompleting) {
    int completes = 0;
    auto a = FloatTo(10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; });
    Run(2);
    a->Kill();
    EXPECT_NEAR(value, 2, 1e-4) << "a plain kill leaves the value where it was";
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(a->IsActive());
    // Starts from 2, where the killed tween left the value, so after two steps it is near 3.6 and
    // the jump to 10 can only come from the completing kill.
    auto b = FloatTo(10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; });
    Run(2);
    b->Kill(true);
    EXPECT_NEAR(value, 10, 1e-4) << "kill with complete jumps to the end";
    EXPECT_EQ(completes, 1);
    Run(1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A callback fired on the way to the end asks for the end again: the completion
// under way answers it, once, instead of starting another one inside itself.
TEST_F(TweensTest, CompletingAgainFromACallbackOfTheCompletion) {
    // One way for an update callback to ask for completion, made either on the tween itself or on
    // the sequence that holds it.
    struct Row {
        const char* what;
        bool inSequence;
        std::function<void(Tween&)> ask;
    } rows[] = {
        {"own update completes", false, [](Tween& t) { t.Complete(); }},
        {"own update kills with completing", false, [](Tween& t) { t.Kill(true); }},
        {"child's update completes the sequence", true, [](Tween& t) { t.Complete(); }},
        {"child's update kills the sequence with completing", true, [](Tween& t) { t.Kill(true); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Tweens::Clear();
        value = 0;
        int completes = 0;
        auto tween = FloatTo(10, 1)->SetEase(Ease::Linear);
        Tween::Ptr owner = tween;
        if (row.inSequence) {
            auto seq = Tweens::Sequence();
            seq->Append(tween);
            owner = seq;
        }
        owner->OnComplete([&] { ++completes; });
        // The callback is stored in the tween, so a strong pointer to its owner would form a cycle
        // and neither would be freed.
        std::weak_ptr<Tween> weakOwner = owner;
        tween->OnUpdate([&row, weakOwner] {
            if (auto o = weakOwner.lock())
                row.ask(*o);
        });
        // One step covers only 0.1 s of the 1 s tween, so reaching 10 here must come from the
        // callback's request and not from elapsed time.
        Run(1);
        EXPECT_NEAR(value, 10, 1e-4);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(owner->IsActive());
        Run(1);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

TEST_F(TweensTest, KillAndCompleteByTarget) {
    // Only the address serves as the target; the number itself is not read.
    int marker = 0;
    float other = 0;
    FloatTo(10, 1)->SetTarget(&marker);
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5, 1);
    EXPECT_TRUE(Tweens::IsTweening(&marker));
    // Works before any step has run: the tween starts and jumps to its end in this call. It is
    // then no longer active, which is why the later Kill touches nothing and KillAll finds only
    // the tween without this target.
    EXPECT_EQ(Tweens::Complete(&marker), 1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(Tweens::IsTweening(&marker));
    EXPECT_EQ(Tweens::Kill(&marker), 0);
    EXPECT_EQ(Tweens::KillAll(), 1);
}

TEST_F(TweensTest, CompleteOnEndlessLoopFinishesTheCurrentLoop) {
    int completes = 0;
    auto t =
        FloatTo(10, 1)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completes; });
    // 1.3 s is inside the second loop, on the way back at about 7, so that loop ends at 0 and not
    // at 10.
    Run(13);
    t->Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(value, 0, 1e-4) << "the yoyo loop in progress ends back at the start";
}

TEST_F(TweensTest, AutoKillOffKeepsACompletedTweenForRestart) {
    auto t = FloatTo(10, 1)->SetEase(Ease::Linear)->SetAutoKill(false);
    // Runs 0.2 s past the end; with auto-kill on, the tween would be inactive by now.
    Run(12);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());
    // Restart writes the start value back at once, before any further step.
    t->Restart();
    EXPECT_EQ(value, 0);
    Run(5);
    EXPECT_NEAR(value, 5, 1e-4);
    t->Rewind();
    Run(5);
    EXPECT_EQ(value, 0) << "rewind pauses at the start";
}

TEST_F(TweensTest, IndependentTweensIgnoreTheTimeScale) {
    float scaled = 0;
    float real = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1)->SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    // A scaled step of zero stands for paused time, while real time still advances to 0.5 s.
    for (int i = 0; i < 5; ++i) Tweens::Update(0, 0.1f);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.5f, 1e-4);
}

TEST_F(TweensTest, RelativeAndSnappingAndCustomCurve) {
    value = 3;
    // Relative makes 10 an offset: the end becomes 3 + 10 = 13 at startup and the change is 10, so
    // half way is 8. Snapping rounds it, which allows the exact comparison.
    FloatTo(10, 1)->SetEase(Ease::Linear)->SetRelative()->SetSnapping(true);
    Run(5);
    EXPECT_EQ(value, 8) << "3 + 5, rounded";
    Tweens::Clear();
    value = 0;
    FloatTo(1, 1)->SetEase(AnimationCurve({{0, 0, 0, 0}, {2, 0.5f, 0, 0}, {4, 1, 0, 0}}));
    // Half of the 1 s tween maps to 2 s on the 4 s curve, which is its middle key with value 0.5.
    Run(5);
    EXPECT_NEAR(value, 0.5f, 1e-4) << "a curve over 4 seconds is stretched over the tween";
}

// The first step completes the tween and throws inside the callback. If the exception got out of
// Update, it would end the test here.
TEST_F(TweensTest, CallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    FloatTo(1, 0.1f)->OnComplete([] { throw std::runtime_error("boom"); });
    Run(2);
    EXPECT_EQ(value, 1);
}

TEST_F(TweensTest, SequenceAppendJoinInsertAndIntervals) {
    // Steps of 1/8 s add up exactly, so the table of moments is exact.
    const float dt = 0.125f;
    float a = 0;
    float b = 0;
    std::vector<std::string> log;
    // The timeline is: a rises over 0 to 1 s, b over 0 to 0.5 s, the interval lasts until 1.5 s,
    // and a falls back over 1.5 to 2.5 s. The inserted callback sits at 0.25 s and does not
    // lengthen the sequence.
    auto seq = Tweens::Sequence();
    seq->Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10, 1)->SetEase(Ease::Linear))
        ->Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 2, 0.5f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { log.push_back("after interval"); })
        ->Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 0, 1)->SetEase(Ease::Linear))
        ->InsertCallback(0.25f, [&] { log.push_back("at quarter"); });
    seq->OnComplete([&] { log.push_back("done"); });
    EXPECT_NEAR(seq->Duration(), 2.5f, 1e-5);
    EXPECT_EQ(Tweens::ActiveCount(), 1u) << "nested tweens are stepped by the sequence only";
    // Frames are counted from the previous row, so the checks fall at 0.375, 1, 1.5, 2 and 2.5 s.
    // In the first, a is 10 * 0.375 = 3.75 and b is 2 * 0.375 / 0.5 = 1.5.
    struct {
        int frames;
        float a, b;
        std::size_t logged;
    } moments[] = {
        {3, 3.75f, 1.5f, 1},                 // joined: b runs together with the first append
        {5, 10, 2, 1},       {4, 10, 2, 2},  // the interval holds; its end calls back
        {4, 5, 2, 2},                        // the second move starts from where the first ended
        {4, 0, 2, 3},
    };
    int frame = 0;
    for (const auto& m : moments) {
        frame += m.frames;
        SCOPED_TRACE(frame);
        Run(m.frames, dt);
        EXPECT_NEAR(a, m.a, 1e-4);
        EXPECT_NEAR(b, m.b, 1e-4);
        EXPECT_EQ(log.size(), m.logged);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"at quarter", "after interval", "done"}));
}

TEST_F(TweensTest, SequencePrependAndInsert) {
    float a = 0;
    auto seq = Tweens::Sequence();
    // The tween is first placed at 1 to 2 s; prepending 1 s shifts it to 2 to 3 s. After 25
    // frames, at 2.5 s, it is half way.
    seq->Insert(1, Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10, 1)->SetEase(Ease::Linear))
        ->PrependInterval(1);
    EXPECT_NEAR(seq->Duration(), 3, 1e-5);
    Run(25);
    EXPECT_NEAR(a, 5, 1e-4);
}

TEST_F(TweensTest, LoopingSequenceRestartsItsChildrenFromTheirStart) {
    float a = 0;
    int loops = 0;
    auto seq = Tweens::Sequence();
    seq->Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10, 1)->SetEase(Ease::Linear))
        ->Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 20, 1)->SetEase(Ease::Linear))
        ->SetLoops(2);
    seq->OnStepComplete([&] { ++loops; });
    // 20 frames are 2.5 s, or 0.5 s into the second 2 s loop. The result 5 shows that the first
    // move starts again from 0; starting from the 20 left by the first loop would give 15.
    Run(20, 0.125f);
    EXPECT_NEAR(a, 5, 1e-3) << "second loop, half way through the first move again";
    Run(12, 0.125f);
    EXPECT_NEAR(a, 20, 1e-3);
    EXPECT_EQ(loops, 2);
}

// One tween is refused because it has already been stepped, the other because a sequence already
// holds it. A refused append leaves the receiving sequence empty and the first owner unchanged.
TEST_F(TweensTest, StartedOrNestedTweensCannotJoinAnotherSequence) {
    auto t = FloatTo(1, 1);
    Run(1);
    auto seq = Tweens::Sequence();
    seq->Append(t);
    EXPECT_EQ(seq->ItemCount(), 0u);
    auto fresh = FloatTo(1, 1);
    seq->Append(fresh);
    auto other = Tweens::Sequence();
    other->Append(fresh);
    EXPECT_EQ(other->ItemCount(), 0u);
    EXPECT_EQ(seq->ItemCount(), 1u);
}

TEST_F(TweensTest, DelayTimerCompletes) {
    bool fired = false;
    Tweens::Delay(0.3f, [&] { fired = true; });
    // The checks fall at 0.2 s and 0.4 s, either side of the 0.3 s delay, so rounding in the sum
    // cannot change the result.
    Run(2);
    EXPECT_FALSE(fired);
    Run(2);
    EXPECT_TRUE(fired);
}

TEST_F(TweensTest, TweenMadeInACallbackStartsOnTheNextStep) {
    float b = 0;
    FloatTo(1, 0.1f)->OnComplete(
        [&] { Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 1)->SetEase(Ease::Linear); });
    // The callback runs inside this Update, after its snapshot was taken, so the new tween gets
    // its first 0.1 s only in the next call.
    Run(1);
    EXPECT_EQ(b, 0);
    Run(1);
    EXPECT_NEAR(b, 0.1f, 1e-5);
}

}  // namespace
}  // namespace engine
