#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ScriptStep;
class TutorialDescription;
class TutorialManager;

// The root of a tutorial's script: it starts the root step when the engine first updates the
// new script, shows the input-blocking layer exactly while the latest step to start blocks
// other input, and raises finishedEvent when the root step has finished. The tutorial manager
// listens to that and cleans the script up once the tutorial is recorded.
class TutorialScriptManager : public engine::Component {
  public:
    TutorialScriptManager() { receivesFrameCalls_ = false; }

    TutorialManager* tutorialManager = nullptr;
    const TutorialDescription* tutorial = nullptr;
    // The root step, set in the template.
    engine::Ref<ScriptStep> scriptStep;
    // A screen-wide blocker, set in the template.
    engine::Ref<engine::GameObject> inputBlockingLayer;
    engine::Event<> finishedEvent;
    bool isFinished = false;

    // Whether the manager reports the tutorial as completed; asked once and remembered.
    bool isReplay();
    // Interrupts the root step, so the script skips ahead and finishes. Asked before the script
    // has started its root step (in the frame the tutorial started), the interrupt waits for
    // that start and then skips ahead.
    void CompleteTutorial();
    // Waits until the script has finished.
    engine::Routine WaitForCompletion();
    // Destroys the script's object and stops the step clock; every step command is told first,
    // so that what a command switched for the script's time is put back.
    void CleanUp();

    // Listens to every step of the script and to the root's finish, starts the step clock and
    // starts the root step.
    void Start() override;
    void OnStepStarted(ScriptStep& step);
    void OnFinished(bool skipUsed);

  private:
    std::optional<bool> isReplay_;
    bool cleanedUp_ = false;
    bool started_ = false;
    bool interruptWaiting_ = false;
};
