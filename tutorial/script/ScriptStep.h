#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/analytics/AnalyticsEvent.h"
#include "tutorial/script/ScriptReplaySetting.h"
#include "tutorial/script/TutorialAnalyticsStepName.h"

class AnalyticsSuite;
class GroupScriptStep;
class StepCommand;

// One node of a tutorial script: it runs its start commands when it starts, waits for
// something (or nothing) and runs its end commands when it finishes. Kinds that wait derive
// from it; a group runs its child steps one after another. An interrupt finishes a step at once
// with skipUsed set, which makes its group run only the following steps marked executeInSkip.
//
// A step runs between its start and its finish; a finish outside that (a second interrupt, an
// event that comes after the step finished) does nothing, so end commands never run twice.
class ScriptStep : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    ScriptStep() { receivesFrameCalls_ = false; }

    // Raised after the start commands ran.
    engine::Event<ScriptStep&> Started;
    // Raised last when the step finishes, with its skipUsed.
    engine::Event<bool> Finished;

    ScriptReplaySetting replaySetting = ScriptReplaySetting::ALWAYS;
    TutorialAnalyticsStepName analyticsStartEventName = TutorialAnalyticsStepName::Undefined;
    TutorialAnalyticsStepName analyticsEndEventName = TutorialAnalyticsStepName::Undefined;
    // The enclosing group, set by the group when it is created.
    GroupScriptStep* parent = nullptr;
    // The step runs or ran because of a skip.
    bool skipUsed = false;
    // The step still runs when its group skips.
    bool executeInSkip = false;
    // While this step is the latest to start, the script's input-blocking layer is shown.
    bool blockOtherInputs = false;
    // The step finishes right after it started.
    bool autoComplete = false;
    std::vector<std::shared_ptr<StepCommand>> startCommands;
    std::vector<std::shared_ptr<StepCommand>> endCommands;
    AnalyticsSuite* analyticsSuite = nullptr;

    bool onFirstPlay() const { return (static_cast<int>(replaySetting) & 1) != 0; }
    bool onReplay() const { return (static_cast<int>(replaySetting) & 2) != 0; }
    // Started and not finished yet.
    bool isRunning() const { return running_; }

    // Takes the analytics suite, then gives every start command and every end command its services.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Start commands in order, Started, start analytics, then Finish when autoComplete is set.
    virtual void StartScriptStep();
    // skipUsed = true, then Finish.
    virtual void Interrupt();
    // End commands in order, CleanUp, end analytics, then Finished(skipUsed).
    virtual void Finish();
    virtual void CleanUp() {}
    virtual std::unique_ptr<AnalyticsEvent> CreateStartAnalyticsEvent(TutorialAnalyticsStepName name);
    virtual std::unique_ptr<AnalyticsEvent> CreateEndAnalyticsEvent(TutorialAnalyticsStepName name);

    // Finishes the step once `seconds` of game time have passed (a routine on the step's object).
    engine::RoutineHandle DelayFinish(float seconds);

  private:
    engine::Routine FinishAfter(float seconds);
    void Send(std::unique_ptr<AnalyticsEvent> analyticsEvent);

    bool running_ = false;
};
