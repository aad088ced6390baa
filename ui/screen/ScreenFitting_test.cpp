/*
 * Checks the screen-fitting components, the cut-out image and the swipe tween on a canvas built by
 * the UI fixture. Most steps follow one pattern: build the objects, let frames pass with Frame,
 * then read back anchors, rectangles, mask state or positions. The expected numbers rest on a
 * screen of 800 x 600, so its centre is at 400, 300.
 */
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Mask.h"
#include "engine/ui/testing/UiFixture.h"
#include "ui/screen/CutoutMaskedImage.h"
#include "ui/screen/FitToScreen.h"
#include "ui/screen/SwipeTween.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class ScreenFittingTest : public engine::testing::UiFixture {
  protected:
    // Built anew for each test, because the framework makes a new fixture object every time.
    engine::Canvas* canvas = MakeCanvas();
};

TEST_F(ScreenFittingTest, TheWholeScreenAsSafeAreaAnchorsToTheCorners) {
    RectTransform* safe = MakeRect("Safe", canvas->gameObject(), {0, 0}, {10, 10});
    auto* resizer = canvas->gameObject()->AddComponent<SafeCanvasResizer>();
    resizer->canvas = canvas;
    resizer->safeAreaTransform = safe;
    resizer->ApplySafeArea();
    EXPECT_EQ(safe->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(safe->anchorMax(), Vector2(1, 1));
    // The safe area changes without the resizer noticing, so it has to be applied again. The top
    // anchor comes from 40 + 520 = 560 out of 600.
    engine::Screen::SetSafeArea({0, 40, 800, 520});
    resizer->ApplySafeArea();
    EXPECT_FLOAT_EQ(safe->anchorMin().y, 40.0f / 600);
    EXPECT_FLOAT_EQ(safe->anchorMax().y, 560.0f / 600);
}

TEST_F(ScreenFittingTest, AFittedRectangleKeepsCoveringTheScreenUnderAMovedParent) {
    // The parent is off centre and smaller than the screen, so neither its place nor its size can
    // give the expected result by chance.
    RectTransform* parent = MakeRect("Panel", canvas->gameObject(), {120, -80}, {200, 100});
    RectTransform* cover = MakeRect("Cover", parent->gameObject(), {0, 0}, {10, 10});
    auto* fit = cover->gameObject()->AddComponent<FitToScreen>();
    Frame();
    // Moving the parent after the first fit shows that the cover is placed again, not just once.
    parent->SetAnchoredPosition({-60, 30});
    Frame();
    EXPECT_EQ(fit->parent(), parent);
    EXPECT_EQ(cover->rect().size(), Vector2(800, 600));
    const engine::Rect world = cover->WorldRect();
    EXPECT_NEAR(world.x + world.width / 2, 400, 0.01) << "centred on the screen centre";
    EXPECT_NEAR(world.y + world.height / 2, 300, 0.01);
}

TEST_F(ScreenFittingTest, ACutOutSwitchesItsParentsMaskOffUntilAFrameAfterItStarts) {
    RectTransform* window = MakeRect("Window", canvas->gameObject(), {0, 0}, {100, 100});
    auto* mask = window->gameObject()->AddComponent<engine::Mask>();
    RectTransform* hole = MakeRect("Hole", window->gameObject(), {0, 0}, {40, 40});
    auto* cutout = hole->gameObject()->AddComponent<CutoutMaskedImage>();
    // No frame has run yet: finding the mask and switching it off both happen while the component
    // is being added.
    EXPECT_EQ(cutout->parentMask(), mask);
    EXPECT_FALSE(mask->enabled());
    EXPECT_EQ(cutout->stencilComp, 6);
    // This frame starts the cut-out, and its routine waits at the first yield; the next one lets
    // it go on to enable the mask.
    Frame();
    EXPECT_FALSE(mask->enabled()) << "still off in the frame it started";
    Frame();
    EXPECT_TRUE(mask->enabled());
}

// Swipes between two fixed points.
class FixedSwipe : public SwipeTween {
  protected:
    Vector3 GetStartPosition() override { return {0, 0, 0}; }
    Vector3 GetEndPosition() override { return {100, 0, 0}; }
};

TEST_F(ScreenFittingTest, ASwipeThatDoesNotLoopPlaysOnceEvenWithLoopsSet) {
    engine::GameObject* mover = engine::GameObject::Create("Hand");
    // The object stays inactive while the fields are filled in, so OnEnable finds the target and
    // playOnEnable already set when it is activated.
    mover->SetActive(false);
    auto* swipe = mover->AddComponent<FixedSwipe>();
    swipe->targetTransform = mover->transform();
    swipe->duration = 0.25f;
    swipe->loops = 3;
    swipe->playOnEnable = true;
    mover->SetActive(true);
    EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0));
    Frame(20);
    EXPECT_NEAR(mover->transform()->position().x, 100, 0.01);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "done after one pass";

    swipe->isLooping = true;
    engine::Tween::Ptr looped = swipe->Play();
    EXPECT_EQ(looped->loops(), 3);
}

}  // namespace
