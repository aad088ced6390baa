/*
 * Polls for its key every update and, on the frame it goes down, raises the target button's click
 * and its own event.
 */
#include "ui/widgets/KeyButtonShortcut.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

void KeyButtonShortcut::Awake() {
    // A button that is already set is kept.
    if (!button)
        button = GetComponent<engine::Button>();
}

void KeyButtonShortcut::Update() {
    if (engine::Input::GetKeyDown(key))
        TryClick();
}

void KeyButtonShortcut::TryClick() {
    if (engine::Button* target = button.Get())
        target->RaiseClick();
    onClick.Invoke();
}
