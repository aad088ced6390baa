/*
 * Sizes and places canvas rectangles from the screen's measurements, and sets a canvas's camera
 * and a scroll view's starting position. For the full-screen rectangle, Awake stores the
 * rectangle, its parent and the canvas; Update calls Fit, which works from those stored
 * references, and a change of parent looks the last two up again. The safe area goes another way:
 * it is turned into anchor fractions of the canvas's pixel rectangle.
 */
#include "ui/screen/FitToScreen.h"

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

using engine::RectTransform;
using engine::Screen;
using engine::Vector2;

void FitToScreen::Awake() {
    rectTransform_ = dynamic_cast<RectTransform*>(transform());
    FindParentAndCanvas();
}

void FitToScreen::FindParentAndCanvas() {
    parent_ = dynamic_cast<RectTransform*>(transform()->parent());
    engine::GameObject* above = gameObject()->parent();
    canvas_ = above ? above->GetComponentInParent<engine::Canvas>(true) : nullptr;
}

void FitToScreen::Update() {
    if (transform()->hasChanged)
        Fit();
}

void FitToScreen::Fit() {
    RectTransform* rect = rectTransform_.Get();
    if (!rect)
        return;
    // Screen measurements are divided by the canvas scale: at scale 2, a width of 800 becomes 400.
    // Without a canvas, or with a scale of zero or less, the factor is 1, which also keeps the
    // divisions below from dividing by zero.
    const float scale = canvas_ && canvas_->scaleFactor() > 0 ? canvas_->scaleFactor() : 1.0f;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    static_cast<float>(Screen::Width()) / scale);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                    static_cast<float>(Screen::Height()) / scale);
    const Vector2 centre(static_cast<float>(Screen::Width() / 2), static_cast<float>(Screen::Height() / 2));
    RectTransform* parent = parent_.Get();
    if (!parent) {
        rect->SetAnchoredPosition(centre);
        return;
    }
    // The same screen point has other local coordinates once the parent moves, so the centre is
    // converted anew on each fit.
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        parent, centre, canvas_ ? canvas_->eventCamera() : nullptr, local);
    rect->SetAnchoredPosition(local);
}

void SafeCanvasResizer::ApplySafeArea() {
    RectTransform* target = safeAreaTransform.Get();
    if (!target || !canvas)
        return;
    const engine::Rect safe = Screen::SafeArea();
    const engine::Rect pixels = canvas->pixelRect();
    if (pixels.width <= 0 || pixels.height <= 0)
        return;
    // On an 800 x 600 canvas, a safe area at y 40 with height 520 gives vertical anchors 40/600
    // and 560/600.
    target->SetAnchors({safe.x / pixels.width, safe.y / pixels.height},
                       {(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height});
}

void CanvasCameraFinder::Awake() {
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>())
        canvas->worldCamera = engine::Camera::main();
}

void ScrollRectInitialPosition::Start() {
    if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>())
        scroll->SetNormalizedPosition(initialNormalizedPosition);
}
