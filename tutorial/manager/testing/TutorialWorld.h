#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "shell/actions/GameActionQueue.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/context/testing/ContextStandIns.h"
#include "state/requirements/OstrelRequirementContext.h"
#include "state/requirements/Requirement.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "tutorial/manager/TutorialStateItem.h"
#include "tutorial/script/ScriptStep.h"

class TutorialScriptManager;

// A requirement a test switches on and off.
class SwitchRequirement : public Requirement {
  public:
    explicit SwitchRequirement(const bool& on) : on_(on) {}
    bool IsSatisfied(IRequirementContext&) const override { return on_; }

  private:
    const bool& on_;
};

// A tutorial whose script is made in code: a root step that waits until the test finishes it
// (or, with `script` set, the tree that function builds). Null when `failScript` is set.
class CodeTutorialDescription : public TutorialDescription {
  public:
    std::function<engine::GameObject*()> script;
    bool failScript = false;
    // The making of the script throws instead.
    bool throwScript = false;
    mutable int made = 0;

    TutorialScriptManager* CreateTutorialScriptManager(
        TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const override;
};

// The command world with what tutorials add: a manual-clock frame loop, the game action queue,
// the tutorial state description, the completion commands registered, a tutorial manager over
// all of it registered as the player state's tutorial manager, and the game's requirement
// context as the player's default one. Saves complete at once.
class TutorialWorld : public CommandWorld {
  public:
    TutorialWorld();
    ~TutorialWorld();

    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    GameActionQueue queue{locator};
    StandInViewManager views;
    const TutorialStateItemDescription* stateDescription = nullptr;
    std::unique_ptr<TutorialManager> manager;
    std::unique_ptr<OstrelRequirementContext> context;

    // A tutorial with a code script, added to the descriptions (link order is the order of adding).
    CodeTutorialDescription& AddTutorial(int id, const bool* requirementOn = nullptr);
    // Loads the live player into the manager (as the user-ready event does).
    void LoadUser();
    // One frame: the queue's step, then the scene's.
    void Frame();
    // The root step of the latest script the manager made, or null.
    ScriptStep* RootStep() const;
    std::vector<int> Completed() const;
    std::vector<int> SavedCompleted();
};
