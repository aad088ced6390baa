#pragma once

#include "engine/ui/Selectable.h"

// The game's button: a pointer click counts only when it is the first click
// accepted in its frame. Tutorial steps press it by script.
class SingleTouchButton : public engine::Button {
  public:
    SingleTouchButton() = default;
    SingleTouchButton(const SingleTouchButton& other) = default;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SingleTouchButton>(*this);
    }

    void OnPointerClick(engine::PointerEventData& data) override;
    // Raises the click list at once, without the frame guard and whether or
    // not the button is interactable.
    void ScriptedClick() { RaiseClick(); }
};
