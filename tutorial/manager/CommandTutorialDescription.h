#pragma once

#include "tutorial/manager/TutorialDescription.h"

// A tutorial without a script: starting it completes it at once and then runs the kind's own
// action. No concrete kind exists yet; one derives from it by implementing Run.
class CommandTutorialDescription : public TutorialDescription {
  public:
    // Finishes the tutorial through the manager, then runs; there is no script.
    TutorialScriptManager* CreateTutorialScriptManager(
        TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const override;
    bool hasScript() const override { return false; }
    virtual void Run(Halvorn::IServiceLocator& serviceLocator) const = 0;
};
