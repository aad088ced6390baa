#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and rectangles. A null camera means a
// screen-overlay canvas, where world units are screen pixels.
class RectTransformUtility {
  public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The point on the rectangle's plane under a screen point, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                   const Camera* camera, Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera);
    // The screen rectangle that holds the rectangle's four corners (exact without rotation).
    static Rect ScreenRect(const RectTransform& rect, const Camera* camera);
};

}  // namespace engine
