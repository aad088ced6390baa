/*
 * Checks the ready-made tweens on a running frame loop: the values they show on the way, where
 * they end, and what happens when their object is destroyed or they are killed. Tests create
 * objects through the UI fixture, start tweens, step frames of a fixed length and compare the
 * result with values worked out by hand. Many of them use a linear ease, so the expected value
 * follows directly from the time passed.
 */
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

// With the frames Run steps, a 1-second tween ends on the fourth.
class TweenShortcutsTest : public testing::UiFixture {
  protected:
    // Quarter-second frames add up exactly.
    void Run(int frames) { runtime->StepFrames(frames, 0.25); }
};

TEST_F(TweenShortcutsTest, MovesScalesAndFadesReachTheirEndsOnTheFrameLoop) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("r", canvas->gameObject(), {0, 0}, {10, 10});
    auto* group = rect->gameObject()->AddComponent<CanvasGroup>();
    GameObject* plain = GameObject::Create("plain");
    Tw::AnchorPos(rect, {100, 50}, 1)->SetEase(Ease::Linear);
    Tw::Fade(group, 0, 1)->SetEase(Ease::Linear);
    Tw::Move(plain->transform(), {8, 0, 0}, 1)->SetEase(Ease::Linear);
    Tw::Scale(plain->transform(), 3, 1)->SetEase(Ease::Linear);
    // Half a second of 1 second, so each value is halfway; the scale goes from 1 to 3 and stands
    // at 2.
    Run(2);
    EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(plain->transform()->position().x, 4, 1e-4);
    EXPECT_NEAR(plain->transform()->localScale().y, 2, 1e-4);
    Run(2);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 50));
    EXPECT_EQ(group->alpha, 0);
    // Auto-kill has removed all four tweens from the manager.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenShortcutsTest, JumpArcsAndLandsOnTheEnd) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("r", canvas->gameObject(), {0, 0}, {10, 10});
    Tw::JumpAnchorPos(rect, {100, 0}, 40, 2, 1)->SetEase(Ease::Linear);
    // A quarter of the time is half of the first of two hops, so the full jump power of 40 shows.
    Run(1);
    EXPECT_NEAR(rect->anchoredPosition().y, 40, 1e-3) << "a quarter of the way: the top of the first hop";
    Run(1);
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-3) << "half way: between hops";
    Run(2);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 0));
}

TEST_F(TweenShortcutsTest, PunchAndShakeReturnToWhereTheyStarted) {
    GameObject* go = GameObject::Create("go");
    Transform* t = go->transform();
    t->SetLocalScale({2, 2, 2});
    // After 0.125 seconds the wave stands at 0.875, which puts x at 2 + 0.5 * 0.875 = 2.4375.
    Tw::PunchScale(t, {0.5f, 0.5f, 0}, 1, 4, 1);
    runtime->StepFrames(1, 0.125);
    EXPECT_GT(t->localScale().x, 2.0f) << "pushed out first";
    Tw::ShakeRotation(t, 1, {0, 0, 30});
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        runtime->StepFrames(1, 0.125);
        // remainder folds angles such as 359 to -1, so a tiny turn below zero does not count as a
        // large one.
        moved = moved || std::abs(std::remainder(t->localEulerAngles().z, 360.0f)) > 1;
    }
    EXPECT_TRUE(moved);
    // Runs well past the end of both tweens.
    runtime->StepFrames(4, 0.25);
    EXPECT_NEAR(t->localScale().x, 2, 1e-4);
    EXPECT_NEAR(std::remainder(t->localEulerAngles().z, 360.0f), 0, 1e-3);
}

TEST_F(TweenShortcutsTest, DestroyingTheTargetKillsItsTweens) {
    GameObject* go = GameObject::Create("go");
    int completes = 0;
    Tw::Move(go->transform(), {10, 0, 0}, 1)->OnComplete([&] { ++completes; });
    Run(1);
    Destroy(go);
    // Two seconds, longer than the tween had left, so a completion would have shown up by now.
    Run(8);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Completing a tween of a destroyed object does not reach into it.
    GameObject* other = GameObject::Create("other");
    auto tween = Tw::Move(other->transform(), {10, 0, 0}, 1)->OnComplete([&] { ++completes; });
    DestroyImmediate(other);
    // The held pointer keeps the tween itself alive. SetPosition finds the link broken and kills
    // the tween before Apply or the completion callback can run.
    tween->Complete();
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenShortcutsTest, KillByTargetWithAndWithoutCompleting) {
    GameObject* go = GameObject::Create("go");
    Tw::Move(go->transform(), {10, 0, 0}, 1);
    Run(1);
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
    // Completing moves the object to its end value first; the answer is the number of tweens
    // killed.
    EXPECT_EQ(Tweens::Kill(go->transform(), true), 1);
    EXPECT_EQ(go->transform()->position().x, 10);
}

// A component whose routine waits on a tween, as view code does.
class Waiter : public Component {
  public:
    // The tween is taken by value, so the coroutine keeps its own pointer across the wait. The log
    // is a raw pointer and must outlive the routine.
    Routine WaitFor(Tween::Ptr tween, std::vector<std::string>* log) {
        log->push_back("waiting");
        co_yield tween->WaitForCompletion();
        log->push_back("done");
    }
};

TEST_F(TweenShortcutsTest, ARoutineCanWaitOnATween) {
    GameObject* go = GameObject::Create("go");
    auto* waiter = go->AddComponent<Waiter>();
    std::vector<std::string> log;
    auto tween = Tw::LocalMove(go->transform(), {1, 0, 0}, 1);
    waiter->StartRoutine(waiter->WaitFor(tween, &log));
    // The routine runs up to its first yield as soon as it is started.
    EXPECT_EQ(log, (std::vector<std::string>{"waiting"}));
    Run(3);
    EXPECT_EQ(log.size(), 1u);
    // The first of these frames completes the tween; the second leaves the routine a frame to
    // resume in.
    Run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "done"}));
    // A killed tween ends the wait too.
    auto killed = Tw::LocalMove(go->transform(), {2, 0, 0}, 5);
    log.clear();
    waiter->StartRoutine(waiter->WaitFor(killed, &log));
    killed->Kill();
    // Half a second is far from the tween's 5, so the wait can end only through the kill.
    Run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "done"}));
}

}  // namespace
}  // namespace engine
