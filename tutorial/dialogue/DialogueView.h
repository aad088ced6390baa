#pragma once

#include <string>

#include "engine/core/Event.h"
#include "tutorial/dialogue/IDialogueView.h"
#include "ui/views/MenuBase.h"

// The base of the dialogue views: a menu that shows itself with each step and writes the
// step's text, moves the dialogue on by raising NextEvent, and closes at the end.
class DialogueView : public Halvorn::UI::MenuBase, public IDialogueView {
  public:
    engine::Event<> nextEvent;

    engine::Event<>& NextEvent() override { return nextEvent; }
    void ForceNext() override { OnNext(); }
    bool interactable() const override = 0;
    void interactable(bool value) override = 0;
    // Shows the menu, then the step's text.
    void SetDialogueStep(const DialogueStep& step) override;
    void Next() override { OnNext(); }
    // Closes the menu.
    void CleanUp() override { Close(); }
    virtual void SetText(const std::string& text) = 0;

  protected:
    virtual void OnNext() { nextEvent.Invoke(); }
};
