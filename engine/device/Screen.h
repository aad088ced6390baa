#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// The size of the game's screen. The renderer sets it when it opens its
// window (headless runs keep the phone-sized defaults); the game reads it.
class Screen {
  public:
    static int Width();
    static int Height();
    // Dots per inch.
    static float Dpi();
    // Refresh rate in hertz.
    static int RefreshRate();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetRefreshRate(int hertz);

    // The part of the screen safe from notches and rounded corners, in pixels
    // from the bottom-left; the whole screen unless set (desktops have none).
    static Rect SafeArea();
    // An empty rectangle goes back to following the whole screen.
    static void SetSafeArea(const Rect& area);

    static constexpr int DefaultWidth = 720;
    static constexpr int DefaultHeight = 1280;
    static constexpr float DefaultDpi = 96.0f;
    static constexpr int DefaultRefreshRate = 60;
};

}  // namespace engine
