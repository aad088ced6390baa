#pragma once

#include "engine/core/Object.h"
#include "tutorial/dialogue/IDialogueViewFactory.h"

class MenuFactory;

// Makes dialogue views through the menu factory: the sequence's own view when it names one,
// else the game's dialogue overlay.
class MenuDialogueViewFactory : public engine::Object, public IDialogueViewFactory {
  public:
    static constexpr const char* TEMPLATE_PATH = "Templates/UI/Overlays/DialogueOverlay";

    explicit MenuDialogueViewFactory(MenuFactory& menuFactory) : menuFactory_(menuFactory) {}

    // A sequence's own view that cannot be made is logged, and the overlay shows it instead.
    IDialogueView* Create(const DialogueSequence& sequence) override;

  private:
    MenuFactory& menuFactory_;
};
