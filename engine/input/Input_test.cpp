/*
 * Checks the polled input model by feeding events, reading the flags and stepping frames with
 * EndFrame. The order in each test matters: what is fed before EndFrame counts as this frame, and
 * EndFrame clears one-frame flags and moves touches on. Input and Screen hold static state shared
 * by the tests, so the fixture resets it around each one. One test covers the screen's safe area
 * instead of input.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    // Screen is restored too, because the safe-area test changes its size and would otherwise leak
    // into later tests.
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        Screen::SetSafeArea({});
    }
};

TEST_F(InputTest, MouseButtonsAreDownAndUpForOneFrame) {
    Input::SetMousePosition({10, 20});
    Input::SetMouseButton(0, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SetMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The position is a state and not a one-frame event, so two EndFrame calls leave it at (10,
    // 20).
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "an unknown button is never down";
}

// Both edges are kept even though the button ends up released, so code polling once per frame
// still sees a fast click.
TEST_F(InputTest, ClickWithinOneFrameShowsBothDownAndUp) {
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TouchPhasesFollowFrames) {
    Input::TouchBegan(3, {5, 5});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::EndFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMoved(3, {8, 9});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the old one: (8 - 5, 9 - 5) = (3, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
    Input::EndFrame();
    Input::TouchEnded(3, {8, 9});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame that reports it, and this EndFrame removes it.
    Input::EndFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TapWithinOneFrameEndsOnTheNextFrame) {
    Input::TouchBegan(1, {1, 1});
    Input::TouchEnded(1, {1, 1});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "the begin is not lost";
    // The end was held back while the touch was still in Began; stepping the frame lets it show.
    Input::EndFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::EndFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::TouchBegan(2, {1, 1});
    // This moves finger 2 past Began, so the cancel below shows at once.
    Input::EndFrame();
    Input::TouchCanceled(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, KeysPressedThisFrame) {
    Input::SetKey(KeyCode::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::SetKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "key repeat is not a new press";
    Input::SetKey(KeyCode::Escape, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Input::AddInputText("h\xC3\xA9");
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
    // Typed text lasts one frame, like the pressed and released flags.
    Input::EndFrame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, SafeAreaFollowsTheScreenUntilSet) {
    Screen::SetSize(800, 600);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 800, 600));
    // From here on the explicit area wins, and the later resize leaves it unchanged.
    Screen::SetSafeArea(Rect(0, 40, 800, 520));
    Screen::SetSize(1024, 768);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 800, 520));
    EXPECT_EQ(Screen::Width(), 1024);
}

}  // namespace
}  // namespace engine
