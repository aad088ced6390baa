/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. Screen
 * conversions go through the viewport ones, which in turn go through the camera's local space,
 * where z is the depth in front of it. That depth passes through in the z of each result, and a
 * perspective camera needs it to know how wide its view is at that point.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

// Fields are listed by hand: one left out would take its default in the copy. The copy joins the
// registry only when its own OnEnable runs.
Camera::Camera(const Camera& other)
    : Cloneable<Camera>(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      depth(other.depth),
      backgroundColor(other.backgroundColor),
      rect(other.rect) {
    receivesFrameCalls_ = false;
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

// The registry holds raw pointers, so this must run before the camera is destroyed.
void Camera::OnDisable() {
    std::erase(Registry(), this);
}

// First means first in order of enabling; depth plays no part.
Camera* Camera::main() {
    for (Camera* c : Registry()) {
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Registry();
    // Lowest depth first. The stable sort keeps cameras of equal depth in the order they were
    // enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = transform()->InverseTransformPoint(world);
    float halfHeight = orthographicSize;
    if (!orthographic) {
        // Dividing by 360 halves the angle and turns degrees into radians: a field of view of 60
        // gives tan(30°), about 0.577.
        const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
        // The clamp avoids dividing by zero, or mirroring the point, at or behind the camera. The
        // returned z stays unclamped, so a negative one still tells the caller the point is
        // behind.
        halfHeight = std::max(1e-6f, local.z) * tanHalf;
    }
    const float halfWidth = halfHeight * aspect();
    // With an orthographic size of 5, a local y of 2.5 gives 2.5 / 10 + 0.5 = 0.75.
    return {local.x / (2 * halfWidth) + 0.5f, local.y / (2 * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfHeight = orthographicSize;
    if (!orthographic) {
        const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
        // At depth 0 the perspective view has no extent, so every viewport point maps to the
        // camera's own position.
        halfHeight = viewport.z * tanHalf;
    }
    const float halfWidth = halfHeight * aspect();
    const Vector3 local((viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight,
                        viewport.z);
    return transform()->TransformPoint(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect p = pixelRect();
    // A view without width or height yields 0 on that axis instead of a division by zero.
    const Vector3 viewport(p.width > 0 ? (screen.x - p.x) / p.width : 0,
                           p.height > 0 ? (screen.y - p.y) / p.height : 0, screen.z);
    return ViewportToWorldPoint(viewport);
}

}  // namespace engine
