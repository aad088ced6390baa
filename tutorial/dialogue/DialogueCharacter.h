#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/descriptions/Description.h"

// One pose of a speaker: the template of the figure shown for it.
class CharacterState : public engine::Object {
  public:
    std::string id;
    mutable Halvorn::AssetManagement::AssetReference poseReference;
};

// A speaker of the dialogues, with the poses it can take.
class DialogueCharacter : public Halvorn::Descriptions::Description {
  public:
    // Shown as it stands, without a lookup in the language tables.
    std::string npcName;
    std::vector<CharacterState> states;

    // The first state whose id equals `stateId` exactly, or none.
    const CharacterState* GetState(const std::string& stateId) const;
};
