#pragma once

#include "engine/core/Event.h"

class DialogueStep;

// What the dialogue service asks of the view that shows a sequence.
class IDialogueView {
  public:
    virtual ~IDialogueView() = default;

    // Raised when the player (or a step command) moves the dialogue on.
    virtual engine::Event<>& NextEvent() = 0;
    virtual bool interactable() const = 0;
    virtual void interactable(bool value) = 0;
    virtual void SetDialogueStep(const DialogueStep& step) = 0;
    virtual void Next() = 0;
    // Moves on whatever the view is doing.
    virtual void ForceNext() = 0;
    // Closes the view; the service forgets it.
    virtual void CleanUp() = 0;
};
