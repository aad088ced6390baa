#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

// A view into the scene. It looks along its transform's forward axis (+z);
// orthographic cameras show orthographicSize world units above and below the
// centre, perspective ones a vertical field of view. Screen points are pixels
// from the bottom-left of the screen; the camera draws into pixelRect.
class Camera : public Cloneable<Camera> {
  public:
    Camera() { receivesFrameCalls_ = false; }
    Camera(const Camera& other);

    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Normalised viewport (0..1 of the screen).
    Rect rect{0, 0, 1, 1};

    Rect pixelRect() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras by depth.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
