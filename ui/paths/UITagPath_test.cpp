/*
 * Plays tag paths frame by frame on a test canvas and checks where the icon stands and how often
 * completion was raised. Tagged creates the objects that carry tags, MakePath creates a path that
 * moves the shared icon, and both get the tag manager through the fixture's locator. A path that
 * has not been injected yet has no tag manager, so it can neither look up a tag nor auto-play.
 * Moves last 0.5 s, which is 30 frames at the rate the curved test counts with.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "ui/paths/UITagPathBase.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Halvorn::UI::UITag;

class UITagPathTest : public ui_testing::ViewFixture {
  protected:
    UITagPathTest() { locator.Register(&tags); }

    RectTransform* Tagged(const std::string& name, Vector2 at, std::vector<std::string> names) {
        RectTransform* rect = MakeRect(name, canvas->gameObject(), at, {40, 40});
        rect->gameObject()->AddComponent<UITag>(std::move(names));
        locator.ProvideServices(*rect->gameObject());
        return rect;
    }
    // A path on its own object at `own`, moving `icon`; injected at once unless told not to.
    template <class TPath = LinearUITagPath>
    TPath* MakePath(Vector2 own, bool inject = true) {
        // The holder's position matters to the tests: an end with neither a transform nor a found
        // tag is measured there.
        RectTransform* holder = MakeRect("Path", canvas->gameObject(), own, {10, 10});
        auto* path = holder->gameObject()->AddComponent<TPath>();
        path->targetTransform = icon;
        path->duration = 0.5f;
        path->onComplete.Add([this] { ++completions; });
        if (inject)
            locator.ProvideServices(*holder->gameObject());
        return path;
    }

    // Members are initialised in declaration order, so the canvas has to stay above the icon,
    // which is created under it.
    engine::Canvas* canvas = MakeCanvas();
    Halvorn::UI::UITagManager tags;
    RectTransform* icon = MakeRect("Icon", canvas->gameObject(), {0, 0}, {20, 20});
    int completions = 0;
};

TEST_F(UITagPathTest, AStraightMoveGoesFromTheStartTagToTheEndTagAndCompletesOnce) {
    Tagged("Reward", {-100, -50}, {"RewardSpot"});
    Tagged("Counter", {120, 200}, {"CoinCounter"});
    LinearUITagPath* path = MakePath({0, 0});
    path->startTag = "RewardSpot";
    path->endTag = "CoinCounter";
    path->Run();
    EXPECT_EQ(icon->anchoredPosition(), Vector2(-100, -50)) << "the target starts at the start";
    // Forty frames outlast the 30-frame move, so a second completion would show up in the count as
    // well.
    Frame(40);
    EXPECT_NEAR(icon->anchoredPosition().x, 120, 0.01);
    EXPECT_NEAR(icon->anchoredPosition().y, 200, 0.01);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(path->tween()) << "the finished move stays until the next run";
}

TEST_F(UITagPathTest, EndsWithoutATransformOrAnActiveTagFallBackToThePathsOwnPosition) {
    RectTransform* hidden = Tagged("Hidden", {300, 300}, {"Elsewhere"});
    // The object keeps its tag but is inactive, and the path's lookup passes false to FindUITag,
    // so the end stays without a transform.
    hidden->gameObject()->SetActive(false);
    LinearUITagPath* path = MakePath({30, 40});
    path->endTag = "Elsewhere";
    path->Prepare();
    EXPECT_EQ(path->cachedStartPosition(), Vector3(30, 40, 0)) << "no start at all";
    EXPECT_EQ(path->cachedEndPosition(), Vector3(30, 40, 0)) << "a tag found only inactive is not used";
    EXPECT_EQ(icon->anchoredPosition(), Vector2(30, 40));
}

TEST_F(UITagPathTest, TheEndsAreMeasuredOnceUntilTheCacheIsCleared) {
    RectTransform* counter = Tagged("Counter", {50, 60}, {"CoinCounter"});
    LinearUITagPath* path = MakePath({0, 0});
    path->endTag = "CoinCounter";
    path->Prepare();
    counter->SetAnchoredPosition({-70, 10});
    // The second Prepare returns at once because the path is still prepared, so the counter's move
    // to (-70, 10) goes unseen until ClearCache.
    path->Prepare();
    EXPECT_EQ(path->cachedEndPosition(), Vector3(50, 60, 0)) << "a moved tag is not followed";
    path->ClearCache();
    path->Prepare();
    EXPECT_EQ(path->cachedEndPosition(), Vector3(-70, 10, 0));
}

TEST_F(UITagPathTest, DisabledMidMoveItStaysAndReEnabledItPlaysAgainFromTheStart) {
    Tagged("Counter", {200, 0}, {"CoinCounter"});
    LinearUITagPath* path = MakePath({0, 0}, false);
    path->endTag = "CoinCounter";
    path->autoPlayOnEnable = true;
    // The component is enabled during this frame but has no tag manager, so the auto-play check
    // fails. Providing the services below runs the same check again and starts the move.
    Frame();
    EXPECT_FALSE(path->tween()) << "not played before it has its tag manager";
    locator.ProvideServices(*path->gameObject());
    ASSERT_TRUE(path->tween());
    Frame(10);
    // Ten of the 30 frames have passed, so the icon is somewhere between 0 and 200. The exact spot
    // depends on the ease curve and is not checked.
    path->SetEnabled(false);
    const Vector2 stopped = icon->anchoredPosition();
    EXPECT_GT(stopped.x, 0);
    EXPECT_LT(stopped.x, 200);
    // Had the tween survived the disable, these frames would have been enough to carry the icon to
    // the end and raise completion.
    Frame(30);
    EXPECT_EQ(icon->anchoredPosition(), stopped) << "killed where it stood";
    EXPECT_EQ(completions, 0);
    // The tag manager and the cached ends outlive the disable, so OnEnable alone can play the move
    // again.
    path->SetEnabled(true);
    EXPECT_EQ(icon->anchoredPosition(), Vector2(0, 0)) << "starts over from the cached start";
    Frame(40);
    EXPECT_NEAR(icon->anchoredPosition().x, 200, 0.01);
    EXPECT_EQ(completions, 1);
}

TEST_F(UITagPathTest, ALoopingPathNeverCompletes) {
    Tagged("Counter", {100, 0}, {"CoinCounter"});
    LinearUITagPath* path = MakePath({0, 0});
    path->endTag = "CoinCounter";
    path->loop = true;
    path->Run();
    // At 30 frames a pass this covers more than six passes, each of which would have counted had
    // the loop raised completion.
    Frame(200);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(path->tween()->IsPlaying());
}

TEST_F(UITagPathTest, ACurvedMoveArcsAboveTheStraightLine) {
    Tagged("Counter", {200, 0}, {"CoinCounter"});
    auto* path = MakePath<CurvedUITagPath>({0, 0});
    path->endTag = "CoinCounter";
    path->curveFactor = 80;
    // With a linear ease, half the time is also half the way, which puts the top of the arc at
    // (100, 80). The default curve is replaced so that the expected point follows directly from
    // the numbers.
    path->tweenEase = engine::AnimationCurve::Linear(0, 0, 1, 1);
    path->Run();
    Frame(15);  // half of 0.5 s
    EXPECT_NEAR(icon->anchoredPosition().x, 100, 8);
    EXPECT_NEAR(icon->anchoredPosition().y, 80, 8) << "at half time the arc is at its height";
    Frame(30);
    EXPECT_NEAR(icon->anchoredPosition().x, 200, 0.01);
    EXPECT_NEAR(icon->anchoredPosition().y, 0, 0.01);
    EXPECT_EQ(completions, 1);
}

}  // namespace
