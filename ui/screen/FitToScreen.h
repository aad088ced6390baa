#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

// A rectangle that always covers the whole screen, centred on it, whatever
// its parent does.
class FitToScreen : public engine::Component {
  public:
    engine::RectTransform* parent() const { return parent_.Get(); }
    engine::RectTransform* rectTransform() const { return rectTransform_.Get(); }
    engine::Canvas* canvas() const { return canvas_.Get(); }

    void Fit();

    void Awake() override;
    void OnTransformParentChanged() override { FindParentAndCanvas(); }
    // Fits while the transform reports a change (the flag is left set, so it
    // keeps fitting once anything moved it).
    void Update() override;

  private:
    void FindParentAndCanvas();

    engine::Ref<engine::RectTransform> parent_;
    engine::Ref<engine::RectTransform> rectTransform_;
    engine::Ref<engine::Canvas> canvas_;
};

// Keeps a rectangle inside the screen's safe area, away from notches and
// rounded corners (on the desktop the safe area is the whole window).
class SafeCanvasResizer : public engine::Component {
  public:
    SafeCanvasResizer() { receivesFrameCalls_ = false; }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> safeAreaTransform;

    void ApplySafeArea();
    void Awake() override { ApplySafeArea(); }
};

// Gives the canvas on its object the scene's main camera.
class CanvasCameraFinder : public engine::Component {
  public:
    CanvasCameraFinder() { receivesFrameCalls_ = false; }
    void Awake() override;
};

// Starts the scroll view on its object at a normalized position.
class ScrollRectInitialPosition : public engine::Component {
  public:
    ScrollRectInitialPosition() { receivesFrameCalls_ = false; }
    engine::Vector2 initialNormalizedPosition;
    void Start() override;
};
