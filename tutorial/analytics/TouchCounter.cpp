/*
 * Adds each frame's newly begun touches and left-button presses to a running count that this code
 * never resets.
 */
#include "tutorial/analytics/TouchCounter.h"

#include "engine/input/Input.h"

void TouchCounter::Update() {
    int began = 0;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began)
            ++began;
    if (engine::Input::GetMouseButtonDown(0))
        ++began;
    count += began;
}
