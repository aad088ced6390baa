#pragma once

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/BoundCall.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class Graphic;

// Tints a selectable's target graphic by its state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of widgets the player works: interactable unless switched off or
// under a canvas group that is not interactable; tints its target graphic as
// the pointer hovers and presses it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    Selectable() { receivesFrameCalls_ = false; }
    Selectable(const Selectable& other);
    void RemapReferences(const CloneMap& map) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override {}
    void OnDeselect() override {}
    void OnEnable() override { ApplyTint(); }

  protected:
    void ApplyTint();

  private:
    bool interactable_ = true;
    bool inside_ = false;
    bool down_ = false;
};

// A button: a click (or submit) while interactable raises onClick, then
// calls the entry points bound with BindClick. A copy of the button keeps its
// bindings, pointed at the copy's components; plain onClick handlers are the
// subscriber's own and are not copied.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    Button() = default;
    Button(const Button& other) : Selectable(other), boundClicks_(other.boundClicks_) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
    void RemapReferences(const CloneMap& map) override;

    Event<> onClick;
    // Binds a click to a component's own method (templates bind their buttons so).
    template <class T>
    void BindClick(T* target, void (T::*method)()) {
        boundClicks_.Add(target, method);
    }
    bool HasBoundClicks() const { return !boundClicks_.Empty(); }

    // Overridable: the default raises onClick for a left click on an interactable button.
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

    // Raises onClick and the bound clicks whether or not the button is
    // interactable (a scripted press, a key shortcut).
    void RaiseClick();

  protected:
    void Press();

  private:
    friend void RegisterUiComponents();
    BoundCalls<> boundClicks_;
};

}  // namespace engine
