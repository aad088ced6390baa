#pragma once

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during the current frame (screen pixels, origin bottom-left).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The polled input of the current frame: mouse buttons 0-2 held, pressed and
// released this frame, touches with their phases, keys. The platform (or a
// test script) feeds events between frames; the runtime calls EndFrame at the
// end of each frame, which ends the "this frame" flags and moves touch phases
// on, so what was fed before a frame is seen during it.
class Input {
  public:
    static constexpr int kMouseButtons = 3;

    static Vector2 mousePosition();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame (x sideways, y up-and-away positive).
    static Vector2 mouseScrollDelta();

    static bool touchSupported();
    static int touchCount();
    // The touch at an index of this frame's list; throws std::out_of_range past the end.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // Feeding: from the platform's event pump, or scripted in tests.
    static void SetMousePosition(Vector2 position);
    static void SetMouseButton(int button, bool down);
    static void AddMouseScroll(Vector2 delta);
    static void SetTouchSupported(bool supported);
    static void TouchBegan(int fingerId, Vector2 position);
    static void TouchMoved(int fingerId, Vector2 position);
    static void TouchEnded(int fingerId, Vector2 position);
    static void TouchCanceled(int fingerId);
    static void SetKey(KeyCode key, bool down);
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();
    static void AddInputText(const std::string& text);

    static void EndFrame();
    // Forgets everything (between tests).
    static void Reset();
};

}  // namespace engine
