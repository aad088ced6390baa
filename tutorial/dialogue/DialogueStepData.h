#pragma once

#include <string>

#include "engine/core/Object.h"

// Data that rides on one dialogue step: who is on stage (CharacterDialogueStepData) or what
// tutorial analytics the step sends. A step holds any number of them; readers pick theirs by
// class.
class DialogueStepData : public engine::Object {
  public:
    std::string name;
};
