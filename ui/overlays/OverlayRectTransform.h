#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

// Covers another UI element that may be drawn elsewhere (on another canvas,
// through another camera): every frame it finds where its target is on the
// screen and places and sizes itself over it, with padding and an offset.
// Until it has a target it is not drawn and takes no pointer, so it never shows over
// nothing. Subclasses say how to find the target.
class OverlayRectTransform : public engine::Component {
  public:
    OverlayRectTransform() = default;
    OverlayRectTransform(const OverlayRectTransform& other);

    // Added to the target's width (left + right) and height (top + bottom).
    engine::RectOffset padding;
    engine::Vector2 offset;

    engine::RectTransform* selfTransform() const { return selfTransform_.Get(); }
    engine::Canvas* targetCanvas() const { return targetCanvas_.Get(); }
    // The target, asked of FindTarget while none (or a destroyed one) is held.
    engine::RectTransform* targetTransform();
    // Where the target is drawn, in screen pixels; false while there is no target.
    bool TargetScreenRect(engine::Rect& rect);

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    virtual engine::RectTransform* FindTarget() = 0;
    virtual void SetSizeAndAnchoredPosition(engine::RectTransform& rectTransform,
                                            engine::Vector2 anchoredPosition, engine::Vector2 size);

  private:
    void ShowOverTarget(bool shown);

    engine::Ref<engine::RectTransform> selfTransform_;
    // Hides the overlay (alpha 0, no raycasts) while it has no target; made at Awake.
    engine::Ref<engine::CanvasGroup> hider_;
    engine::Ref<engine::RectTransform> _targetTransform;
    engine::Ref<engine::Canvas> targetCanvas_;
    // Filled every frame; made once so the per-frame step allocates nothing.
    std::array<engine::Vector3, 4> worldCorners_{};
};
