#pragma once

namespace engine {

class Runtime;

// The frame clock as game code reads it: frame count, scaled and unscaled
// time and deltas, time scale, the fixed step and real time since start-up.
// The runtime advances it once per frame; a manual clock makes it exact in tests.
class Time {
  public:
    // 0 before the first frame; the first frame is 1.
    static int frameCount();
    // Seconds of scaled game time since start-up, as of the start of this frame.
    static double time();
    static double unscaledTime();
    // Seconds between the start of the previous frame and this one (scaled, capped).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Real seconds since the runtime started, read now (not frozen for the frame).
    static double realtimeSinceStartup();

    static float timeScale();
    // Negative values count as 0.
    static void SetTimeScale(float scale);

    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // A longer frame (a hitch, a debugger stop) counts as this many seconds.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Frames per second the real-time loop aims for; -1 runs as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

  private:
    friend class Runtime;
    struct State;
    static State& state();
};

}  // namespace engine
