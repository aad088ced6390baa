/*
 * Turns pointer events and the interactable flag into a tint on the target graphic, and clicks and
 * submits into button callbacks. The handlers store the new state first and then call ApplyTint,
 * which picks one colour from the whole state. A button's click or submit goes through Press,
 * which checks IsInteractable, and on to RaiseClick, which does not.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Hover and press state stay false, so a copy made while the source is held down does not start
// out pressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      targetGraphic(other.targetGraphic),
      colors(other.colors),
      interactable_(other.interactable_) {
    receivesFrameCalls_ = false;
}

void Selectable::RemapReferences(const CloneMap& map) {
    targetGraphic = map.Map(targetGraphic.Get());
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable_)
        return;
    interactable_ = value;
    // Otherwise a widget switched off in mid-press would look pressed when switched on again.
    if (!value)
        down_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g)
        return;
    // The order is the priority: a press dragged off the widget keeps pressedColor, because down_
    // is tested before inside_.
    if (!IsInteractable()) {
        g->tint = colors.disabledColor;
    } else if (down_) {
        g->tint = colors.pressedColor;
    } else if (inside_) {
        g->tint = colors.highlightedColor;
    } else {
        g->tint = colors.normalColor;
    }
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsInteractable())
        return;
    down_ = true;
    ApplyTint();
}

// Unlike a press, a release counts even when not interactable, so down_ cannot stick.
void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != InputButton::Left)
        return;
    down_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyTint();
}

void Button::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    boundClicks_.Remap(map);
}

void Button::Press() {
    if (!IsInteractable())
        return;
    RaiseClick();
}

void Button::RaiseClick() {
    onClick.Invoke();
    boundClicks_.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit() {
    Press();
}

}  // namespace engine
