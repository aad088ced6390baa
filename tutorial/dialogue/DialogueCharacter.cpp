/*
 * Finds a pose by linear search; the pointer returned points into `states`.
 */
#include "tutorial/dialogue/DialogueCharacter.h"

const CharacterState* DialogueCharacter::GetState(const std::string& stateId) const {
    for (const CharacterState& state : states)
        if (state.id == stateId)
            return &state;
    return nullptr;
}
