#pragma once

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

// Presses a button when its key goes down (Escape is the back key on the desktop).
class KeyButtonShortcut : public engine::Component {
  public:
    engine::KeyCode key = engine::KeyCode::Escape;
    // Unset in the template: the button on the same object, taken when created.
    engine::Ref<engine::Button> button;
    engine::Event<> onClick;

    void Awake() override;
    void Update() override;
    // Raises the button's click list (interactable or not), then onClick.
    virtual void TryClick();
};
