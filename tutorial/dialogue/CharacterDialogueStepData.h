#pragma once

#include <string>
#include <vector>

#include "state/context/DescriptionRef.h"
#include "tutorial/dialogue/DialogueCharacter.h"
#include "tutorial/dialogue/DialogueStepData.h"

// Who is on stage during a step, in the order of the view's character places, and which of
// them speaks.
class CharacterDialogueStepData : public DialogueStepData {
  public:
    class Entry : public engine::Object {
      public:
        DescriptionRef<DialogueCharacter> character;
        // The pose to show; empty keeps the pose the character already shows.
        std::string stateId;
    };

    // The index in `characters` of the one speaking.
    int activeCharacterIndex = 0;
    std::vector<Entry> characters;
};
