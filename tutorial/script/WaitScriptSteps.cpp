/*
 * Implements steps that start a wait once the base start has run and call Finish when it ends: a
 * timer, an animation, a completed task or the home view's task rewards. Each checks isRunning()
 * after the base call, because autoComplete or a command may have finished the step already.
 * Routine waits are stopped in CleanUp, while the task wait drops its subscription in its own
 * Finish.
 */
#include "tutorial/script/WaitScriptSteps.h"

#include "engine/log/Log.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/MetaEvents.h"
#include "meta/views/home/HomeView.h"
#include "ui/animation/AnimationUtils.h"
#include "ui/views/ViewManager.h"

void WaitForSecondsScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (isRunning())
        wait_ = DelayFinish(duration);
}

void WaitForSecondsScriptStep::CleanUp() {
    // After an interrupt the old timer would still be pending, and if the step were started again
    // it could end the new run early.
    StopRoutine(wait_);
    wait_ = {};
}

void WaitForAnimationScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (isRunning())
        wait_ = StartRoutine(WaitThenFinish());
}

engine::Routine WaitForAnimationScriptStep::WaitThenFinish() {
    co_yield AnimationUtils::WaitForAnimationToStop(animation);
    Finish();
}

void WaitForAnimationScriptStep::CleanUp() {
    StopRoutine(wait_);
    wait_ = {};
}

void WaitForTaskCompletedScriptStep::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ScriptStep::AssignServices(serviceLocator);
    eventBus = serviceLocator.GetService<EventBus>();
}

void WaitForTaskCompletedScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (isRunning() && eventBus && !subscribed_) {
        eventBus->Subscribe<CompleteTaskSuccessEventArgs>(this,
                                                          &WaitForTaskCompletedScriptStep::OnTaskCompleted);
        subscribed_ = true;
    }
}

void WaitForTaskCompletedScriptStep::Finish() {
    // Interrupt also ends in this override, so every way of finishing unsubscribes. It comes
    // before the base call, so a task completed by an end command no longer reaches this step.
    Unsubscribe();
    ScriptStep::Finish();
}

void WaitForTaskCompletedScriptStep::Unsubscribe() {
    if (subscribed_ && eventBus)
        eventBus->Unsubscribe<CompleteTaskSuccessEventArgs>(this,
                                                            &WaitForTaskCompletedScriptStep::OnTaskCompleted);
    subscribed_ = false;
}

void WaitForTaskCompletedScriptStep::OnTaskCompleted(engine::Object*, const CompleteTaskSuccessEventArgs&) {
    Finish();
}

void WaitForTaskRewardsToCompleteScriptStep::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ScriptStep::AssignServices(serviceLocator);
    viewManager = serviceLocator.GetService<ViewManager>();
}

void WaitForTaskRewardsToCompleteScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (!isRunning())
        return;
    // Looked up at each start and kept as a Ref, so OnTaskRewardsComplete can tell whether the
    // view still exists.
    homeView = viewManager ? viewManager->FindView<HomeView>(false) : nullptr;
    if (HomeView* home = homeView.Get()) {
        home->TaskRewardsComplete.Add(this, &WaitForTaskRewardsToCompleteScriptStep::OnTaskRewardsComplete);
        return;
    }
    engine::Log::Error("There is no home view whose task rewards a tutorial step could wait for.",
                       "Tutorial");
}

void WaitForTaskRewardsToCompleteScriptStep::OnTaskRewardsComplete() {
    if (HomeView* home = homeView.Get())
        home->TaskRewardsComplete.Remove(this,
                                         &WaitForTaskRewardsToCompleteScriptStep::OnTaskRewardsComplete);
    Finish();
}
