#pragma once

#include "foundation/assets/DataAsset.h"

// A hook around each showing of a dialogue step: told when the step starts and when it ends.
// The base does nothing; no step of the game's content carries one yet.
class DialogueBehaviour : public Halvorn::AssetManagement::DataAsset {
  public:
    virtual void OnDialogueStart() {}
    virtual void OnDialogueEnd() {}
};
