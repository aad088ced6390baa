#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Canvas;

// Scales a root canvas so a layout made for the reference resolution fits
// the screen: every frame the canvas's scale factor is set from the screen's
// size. MatchWidthOrHeight blends between fitting the width (0) and the height
// (1) by matchWidthOrHeight (on a log scale, so 0.5 treats a twice-as-wide
// and a twice-as-tall screen alike); Expand fits the whole reference inside
// the screen (nothing is cut off, in any shape of window); Shrink covers the
// screen with it.
class CanvasScaler : public Cloneable<CanvasScaler> {
  public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() { receivesFrameCalls_ = false; }
    CanvasScaler(const CanvasScaler& other);

    static constexpr Vector2 kPortraitReference{720, 1280};

    Vector2 referenceResolution = kPortraitReference;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // The scale factor for a screen of this size.
    float ScaleFactorFor(Vector2 screen) const;
    // Sets the canvas's scale factor from the current screen.
    void Handle();

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled scaler sets its canvas (once per frame, before the canvases are placed).
    static void UpdateAll();
};

}  // namespace engine
