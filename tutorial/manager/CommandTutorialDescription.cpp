/*
 * Finishes the tutorial before its own action runs, and returns null because there is no script.
 */
#include "tutorial/manager/CommandTutorialDescription.h"

#include "tutorial/manager/TutorialManager.h"

TutorialScriptManager* CommandTutorialDescription::CreateTutorialScriptManager(
    TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const {
    tutorialManager.FinishTutorial(this);
    Run(serviceLocator);
    return nullptr;
}
