#pragma once

// One accepted click per frame: two fingers tapping two buttons in the same
// frame trigger only the first of them.
class PointerClickFrame {
  public:
    // False when a click was already accepted in this frame; otherwise
    // remembers this frame and answers true.
    static bool RegisterPointerClick();
    static float clickFrameCount() { return clickFrameCount_; }
    static void Reset() { clickFrameCount_ = 0; }

  private:
    static inline float clickFrameCount_ = 0;
};
