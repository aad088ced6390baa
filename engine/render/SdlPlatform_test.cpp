/*
 * Feeds hand-made SDL events to SdlPlatform::Handle, without a window, and checks what reaches the
 * polled input and the runtime. The fixture resets the shared Input and Screen state before and
 * after each test.
 */
#include "engine/render/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class SdlPlatformTest : public ::testing::Test {
  protected:
    SdlPlatformTest() {
        Input::Reset();
        // The expected positions below are worked out from this 800 x 600 size.
        Screen::SetSize(800, 600);
    }
    ~SdlPlatformTest() override {
        Input::Reset();
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    }
    // Declared before the platform, so it is destroyed after it: the platform's destructor still
    // calls the runtime.
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    SdlPlatform platform{*runtime, nullptr};
};

TEST_F(SdlPlatformTest, MouseAndKeysReachThePolledInputWithTheOriginAtTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    platform.Handle(e);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // y is flipped: 600 - 20 = 580.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 580));
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    platform.Handle(e);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    platform.Handle(e);
    ASSERT_EQ(Input::touchCount(), 1);
    // Fractions of the screen: 0.5 * 800 = 400 across and 600 - 0.25 * 600 = 450 up.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(400, 450));
    EXPECT_TRUE(Input::touchSupported());
}

TEST_F(SdlPlatformTest, MinimiseAndRestoreAreApplicationPauseAndClosingQuits) {
    std::vector<bool> pauses;
    // Records each change, so a repeated notification shows up as an extra entry.
    runtime->pauseChanged.Add([&](bool p) { pauses.push_back(p); });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    platform.Handle(e);
    EXPECT_TRUE(runtime->isPaused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    platform.Handle(e);
    platform.Handle(e);
    EXPECT_FALSE(runtime->isPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "a second restore is not a second resume";
    e = SDL_Event{};
    e.type = SDL_QUIT;
    platform.Handle(e);
    EXPECT_TRUE(runtime->quitRequested());
}

}  // namespace
}  // namespace engine
