#pragma once

#include <vector>

#include "foundation/assets/DataAsset.h"
#include "foundation/assets/content/AssetReference.h"
#include "tutorial/dialogue/DialogueStep.h"

// A dialogue as balance content: its steps in the order they are shown, and the view that
// shows them when it is not the game's own dialogue overlay.
class DialogueSequence : public Halvorn::AssetManagement::DataAsset {
  public:
    // A dialogue view template used instead of the default overlay when its key is valid.
    Halvorn::AssetManagement::AssetReference overrideViewReference;
    std::vector<DialogueStep> dialogueSteps;

    int length() const { return static_cast<int>(dialogueSteps.size()); }
    // Throws std::out_of_range for an index outside the steps.
    const DialogueStep& GetDialogueAtIndex(int index) const { return dialogueSteps.at(index); }
};
