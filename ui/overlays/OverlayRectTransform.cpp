/*
 * Keeps an overlay on top of a target by going through screen space, since the two may sit under
 * different canvases. Each Update finds the target, switches the hider, projects the target's
 * centre to the screen and converts that point into the overlay's own parent. The target and its
 * canvas are cached together, and a destroyed target leads to a new search.
 */
#include "ui/overlays/OverlayRectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The own transform, the target and its canvas are left out, so that a clone finds its own. The
// hider still points at the original's group until RemapReferences swaps it for the cloned one.
OverlayRectTransform::OverlayRectTransform(const OverlayRectTransform& other)
    : Component(other), padding(other.padding), offset(other.offset), hider_(other.hider_) {}

void OverlayRectTransform::Awake() {
    selfTransform_ = dynamic_cast<RectTransform*>(transform());
    // A clone arrives with a hider already set and must not get a second canvas group.
    if (!hider_) {
        engine::CanvasGroup* hider = gameObject()->AddComponent<engine::CanvasGroup>();
        hider->alpha = 0;
        hider->interactable = false;
        hider->blocksRaycasts = false;
        hider_ = hider;
    }
}

void OverlayRectTransform::RemapReferences(const engine::CloneMap& map) {
    hider_ = map.Map(hider_.Get());
}

void OverlayRectTransform::ShowOverTarget(bool shown) {
    // The hider is enabled while the overlay is hidden, so equal values mean that it has to flip:
    // shown true with the hider on turns it off.
    if (engine::CanvasGroup* hider = hider_.Get(); hider && hider->enabled() == shown)
        hider->SetEnabled(!shown);
}

RectTransform* OverlayRectTransform::targetTransform() {
    if (!_targetTransform) {
        _targetTransform = FindTarget();
        if (RectTransform* target = _targetTransform.Get())
            targetCanvas_ = target->gameObject()->GetComponentInParent<engine::Canvas>(true);
    }
    return _targetTransform.Get();
}

bool OverlayRectTransform::TargetScreenRect(engine::Rect& rect) {
    RectTransform* target = targetTransform();
    engine::Canvas* canvas = targetCanvas_.Get();
    if (!target || !canvas)
        return false;
    // A screen space overlay canvas is drawn without a camera, so none is passed even if one is
    // assigned.
    const engine::Camera* camera =
        canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.Get();
    rect = engine::RectTransformUtility::ScreenRect(*target, camera);
    return true;
}

void OverlayRectTransform::Update() {
    RectTransform* target = targetTransform();
    engine::Canvas* canvas = targetCanvas_.Get();
    RectTransform* self = selfTransform_.Get();
    // Done before the early return, so that losing the target hides the overlay. Its last position
    // and size stay as they were.
    ShowOverTarget(target && canvas);
    if (!target || !canvas || !self)
        return;
    worldCorners_ = target->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the target's
    // pivot is.
    const Vector3 centre = (worldCorners_[0] + worldCorners_[2]) * 0.5f;
    const engine::Camera* camera =
        canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.Get();
    const Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, {centre.x, centre.y, target->position().z});
    Vector2 local;
    // The null camera treats the overlay's own canvas as drawn straight in screen pixels.
    if (RectTransform* parent = self->parentRect())
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, nullptr, local);
    else
        local = screen;
    SetSizeAndAnchoredPosition(*self, local, target->rect().size());
}

void OverlayRectTransform::SetSizeAndAnchoredPosition(RectTransform& rectTransform, Vector2 anchoredPosition,
                                                      Vector2 size) {
    rectTransform.SetAnchoredPosition(anchoredPosition + offset);
    rectTransform.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                            size.x + static_cast<float>(padding.left + padding.right));
    rectTransform.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                            size.y + static_cast<float>(padding.top + padding.bottom));
}
