#pragma once

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "tutorial/script/ScriptStep.h"

namespace engine {
class Animation;
}
class CompleteTaskSuccessEventArgs;
class EventBus;
class HomeView;
class ViewManager;

// Finishes `duration` seconds of game time after it started.
class WaitForSecondsScriptStep : public ScriptStep {
  public:
    float duration = 0;

    void StartScriptStep() override;
    // Stops the wait when the step finishes early (an interrupt).
    void CleanUp() override;

  private:
    engine::RoutineHandle wait_;
};

// Finishes once the animation has stopped playing.
class WaitForAnimationScriptStep : public ScriptStep {
  public:
    engine::Ref<engine::Animation> animation;

    void StartScriptStep() override;
    void CleanUp() override;

  private:
    engine::Routine WaitThenFinish();
    engine::RoutineHandle wait_;
};

// Finishes when any meta task is completed; a later completion does nothing.
class WaitForTaskCompletedScriptStep : public ScriptStep {
  public:
    EventBus* eventBus = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartScriptStep() override;
    void Finish() override;
    void OnDestroy() override { Unsubscribe(); }
    void OnTaskCompleted(engine::Object* sender, const CompleteTaskSuccessEventArgs& args);

  private:
    void Unsubscribe();
    bool subscribed_ = false;
};

// Finishes when the home view's task rewards have finished flying. The home view is looked for
// among all views, shown or not; without one the step waits until it is interrupted.
class WaitForTaskRewardsToCompleteScriptStep : public ScriptStep {
  public:
    ViewManager* viewManager = nullptr;
    engine::Ref<HomeView> homeView;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartScriptStep() override;
    void OnTaskRewardsComplete();
};
