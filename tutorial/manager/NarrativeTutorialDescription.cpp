/*
 * Gives this description's dialogue sequence to the script its base class makes; a null script is
 * passed on, and a script without a dialogue step is returned unchanged.
 */
#include "tutorial/manager/NarrativeTutorialDescription.h"

#include "tutorial/script/DialogueScriptSteps.h"
#include "tutorial/script/TutorialScriptManager.h"

TutorialScriptManager* NarrativeTutorialDescription::CreateTutorialScriptManager(
    TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const {
    TutorialScriptManager* script =
        TemplateTutorialDescription::CreateTutorialScriptManager(tutorialManager, serviceLocator);
    if (script)
        if (auto* dialogue = script->GetComponentInChildren<DialogueScriptStep>(true))
            dialogue->dialogueSequence = dialogueSequence;
    return script;
}
