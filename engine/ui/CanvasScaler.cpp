/*
 * Derives a root canvas's scale factor from the screen size and applies it. Enabled scalers sit in
 * a shared registry; UpdateAll runs Handle on each, which also runs once on enabling so the canvas
 * is scaled right away. Disabling puts the factor back to 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

std::vector<CanvasScaler*>& Registry() {
    static std::vector<CanvasScaler*> scalers;
    return scalers;
}

}  // namespace

CanvasScaler::CanvasScaler(const CanvasScaler& other)
    : Cloneable(other),
      referenceResolution(other.referenceResolution),
      screenMatchMode(other.screenMatchMode),
      matchWidthOrHeight(other.matchWidthOrHeight) {
    receivesFrameCalls_ = false;
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // A screen or reference with no area would divide by zero or feed log2 a value it cannot take,
    // so the factor falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a reference of 720x1280 and a screen of 1440x1280 the ratios are 2 and 1, their logs 1
    // and 0; a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace)
        return;
    const Rect pixels = canvas->pixelRect();
    const float factor = ScaleFactorFor(pixels.size());
    // The root rectangle depends on the factor, so it is placed again only when the factor
    // changes.
    if (factor != canvas->scaleFactor()) {
        canvas->SetScaleFactor(factor);
        canvas->UpdateRootRect();
    }
}

void CanvasScaler::OnEnable() {
    Registry().push_back(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    std::erase(Registry(), this);
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1);
        canvas->UpdateRootRect();
    }
}

void CanvasScaler::UpdateAll() {
    for (CanvasScaler* scaler : Registry()) scaler->Handle();
}

}  // namespace engine
