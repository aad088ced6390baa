#pragma once

#include "foundation/assets/content/AssetReference.h"
#include "tutorial/manager/TemplateTutorialDescription.h"

// A scripted tutorial that tells a story: its dialogue sequence is given to the first dialogue
// step of its script, so one script template can serve several stories.
class NarrativeTutorialDescription : public TemplateTutorialDescription {
  public:
    Halvorn::AssetManagement::AssetReference dialogueSequence;

    // As its base, then the first DialogueScriptStep of the script (inactive ones included)
    // takes this description's sequence.
    TutorialScriptManager* CreateTutorialScriptManager(
        TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const override;
};
