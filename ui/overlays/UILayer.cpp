/*
 * Dims a layer and blocks its input through a canvas group, and switches its renderers off since
 * they are handled apart from the group. Disable and Enable both ask Selected first, so a mask can
 * be sent to many layers and only the matching ones react.
 */
#include "ui/overlays/UILayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

UILayerMask UILayerMask::GetMask(std::initializer_list<UILayerName> layers) {
    int bits = 0;
    for (UILayerName layer : layers) bits |= static_cast<int>(layer);
    return bits;
}

UILayerMask UILayerMask::All() {
    return GetMask(
        {UILayerName::Left, UILayerName::Main, UILayerName::Right, UILayerName::Bottom, UILayerName::Top});
}

bool UILayer::Selected(const UILayerMask* mask) const {
    const int bits = static_cast<int>(layer);
    // A null mask selects every layer; otherwise all of the layer's bits must be in the mask.
    return !mask || (mask->value & bits) == bits;
}

void UILayer::SetRenderersEnabled(bool enabled) {
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(false))
        renderer->SetEnabled(enabled);
}

void UILayer::Disable(const UILayerMask* mask) {
    if (!Selected(mask))
        return;
    auto* group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = fadedAlpha;
    group->interactable = false;
    SetRenderersEnabled(false);
}

void UILayer::Enable(const UILayerMask* mask) {
    if (!Selected(mask))
        return;
    // Only looked up, not added: without a group there is no fading to undo.
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        group->interactable = true;
        group->alpha = 1;
    }
    SetRenderersEnabled(true);
}
