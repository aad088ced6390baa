/*
 * Runs a step's commands, analytics and events in a fixed order, with running_ as the guard that
 * ties them together. StartScriptStep sets it and Finish clears it, so a run has one finish,
 * whether that comes from autoComplete, Interrupt, DelayFinish or a derived step. Services must be
 * assigned before the start, or commands run without theirs and no analytics are sent.
 */
#include "tutorial/script/ScriptStep.h"

#include "engine/routines/Waits.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/analytics/AnalyticsSuite.h"
#include "tutorial/commands/StepCommand.h"
#include "tutorial/script/TutorialStepAnalytics.h"

void ScriptStep::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    analyticsSuite = serviceLocator.GetServiceOrDefault<AnalyticsSuite>();
    for (const auto& command : startCommands)
        if (command)
            command->AssignServices(serviceLocator);
    for (const auto& command : endCommands)
        if (command)
            command->AssignServices(serviceLocator);
}

void ScriptStep::StartScriptStep() {
    // Set before the commands run, so a command or a Started listener can already finish the step.
    running_ = true;
    for (const auto& command : startCommands)
        if (command)
            command->Run();
    Started.Invoke(*this);
    if (analyticsStartEventName != TutorialAnalyticsStepName::Undefined) {
        std::unique_ptr<AnalyticsEvent> event = CreateStartAnalyticsEvent(analyticsStartEventName);
        if (event && skipUsed)
            event->AddParam(AnalyticsEventParameter::miscOption, "SkipUsed");
        Send(std::move(event));
    }
    // Finishes within this call, so an override must check isRunning() after calling the base
    // before it begins to wait.
    if (autoComplete)
        Finish();
}

void ScriptStep::Interrupt() {
    if (!running_)
        return;
    skipUsed = true;
    Finish();
}

void ScriptStep::Finish() {
    if (!running_)
        return;
    // Cleared before the end commands, so one that leads back to Finish stops at the guard above.
    running_ = false;
    for (const auto& command : endCommands)
        if (command)
            command->Run();
    CleanUp();
    if (analyticsEndEventName != TutorialAnalyticsStepName::Undefined)
        Send(CreateEndAnalyticsEvent(analyticsEndEventName));
    Finished.Invoke(skipUsed);
}

std::unique_ptr<AnalyticsEvent> ScriptStep::CreateStartAnalyticsEvent(TutorialAnalyticsStepName name) {
    return TutorialStepAnalytics::Create(name);
}

std::unique_ptr<AnalyticsEvent> ScriptStep::CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) {
    return TutorialStepAnalytics::Create(name);
}

engine::RoutineHandle ScriptStep::DelayFinish(float seconds) {
    return StartRoutine(FinishAfter(seconds));
}

engine::Routine ScriptStep::FinishAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    Finish();
}

void ScriptStep::Send(std::unique_ptr<AnalyticsEvent> analyticsEvent) {
    if (analyticsEvent && analyticsSuite)
        analyticsSuite->Send(*analyticsEvent);
}
