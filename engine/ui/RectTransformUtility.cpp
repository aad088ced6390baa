/*
 * Converts points between screen space, world space and a rectangle's local space. The hit test
 * asks for a local point, which in turn asks for a world point, so a failure in the deepest step
 * comes back as false through each caller. The screen bounds go the other way and project the
 * corners.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera)
        return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    if (!rect)
        return false;
    if (!camera) {
        world = Vector3(screen.x, screen.y, rect->position().z);
        return true;
    }
    // A screen point has no depth, so it borrows that of the rectangle's position along the
    // camera's local z axis. At zero or less the function returns false and leaves world as it
    // was.
    const float distance = camera->transform()->InverseTransformPoint(rect->position()).z;
    if (distance <= 0)
        return false;
    world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, distance));
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world))
        return false;
    const Vector3 l = rect->InverseTransformPoint(world);
    local = Vector2(l.x, l.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    // The conversion must come first, since local holds a result only when it succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->rect().Contains(local);
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const Camera* camera) {
    auto corners = rect.GetWorldCorners();
    if (camera) {
        for (auto& c : corners) c = camera->WorldToScreenPoint(c);
    }
    return Rect::Enclosing(corners);
}

}  // namespace engine
