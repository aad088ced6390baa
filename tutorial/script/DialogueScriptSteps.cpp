/*
 * Ties tutorial script steps to the dialogue service: one step kind hands over its sequence and is
 * done, the other subscribes to the service's events and turns them into analytics events and into
 * its own end. Services have to be assigned before a step starts. Both starts run the base start
 * first and then check isRunning(), because that call can already finish the step.
 */
#include "tutorial/script/DialogueScriptSteps.h"

#include "engine/log/Log.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/analytics/AnalyticsSuite.h"
#include "tutorial/dialogue/DialogueSequence.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/dialogue/DialogueStep.h"
#include "tutorial/script/TutorialAnalyticsStepData.h"
#include "tutorial/script/TutorialStepAnalytics.h"

namespace {

// Sends nothing for Undefined, which is an ordinary value here: a dialogue step may carry a start
// name without an end name, or the reverse. Create may also return null, and then nothing goes out
// either.
void SendStepEvent(AnalyticsSuite* suite, TutorialAnalyticsStepName name) {
    if (name == TutorialAnalyticsStepName::Undefined || !suite)
        return;
    if (std::unique_ptr<AnalyticsEvent> event = TutorialStepAnalytics::Create(name))
        suite->Send(*event);
}

}  // namespace

void DialogueScriptStep::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ScriptStep::AssignServices(serviceLocator);
    dialogueService = serviceLocator.GetService<DialogueService>();
}

void DialogueScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (!isRunning())
        return;
    if (dialogueService)
        dialogueService->StartSequence(dialogueSequence);
    Finish();
}

void WaitForDialogueScriptStep::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ScriptStep::AssignServices(serviceLocator);
    dialogueService = serviceLocator.GetService<DialogueService>();
}

void WaitForDialogueScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (!isRunning() || !dialogueService)
        return;
    if (!dialogueService->isDisplayingDialogue()) {
        engine::Log::Warning("A tutorial step waits for a dialogue that is not showing; it goes on.",
                             "Tutorial");
        FinishWaitingForDialogue();
        return;
    }
    // The handlers hold a Ref instead of this, so an event raised after the step is destroyed
    // finds null and does nothing.
    const engine::Ref<WaitForDialogueScriptStep> self(this);
    stepStarted_ = dialogueService->StepStarted.Add([self](const DialogueStep& step) {
        if (WaitForDialogueScriptStep* wait = self.Get())
            wait->OnDialogueStepStarted(step);
    });
    stepFinished_ = dialogueService->StepFinished.Add([self](const DialogueStep& step) {
        if (WaitForDialogueScriptStep* wait = self.Get())
            wait->OnDialogueStepFinished(step);
    });
    sequenceFinished_ = dialogueService->SequenceFinished.Add([self] {
        if (WaitForDialogueScriptStep* wait = self.Get())
            wait->OnSequenceFinished();
    });
    const DialogueSequence* sequence = dialogueService->sequence();
    const int index = dialogueService->currentStepIndex();
    // Comes after the three subscriptions because this call can finish the wait at once;
    // StopListening then needs their ids to remove them.
    if (sequence && index >= 0 && index < sequence->length())
        OnDialogueStepStarted(sequence->GetDialogueAtIndex(index));
}

void WaitForDialogueScriptStep::OnDialogueStepStarted(const DialogueStep& step) {
    if (!isRunning())
        return;
    // Sent before the advance check, while the step still runs. An advancing line's end event is
    // not sent by this wait, which has stopped listening by then.
    if (const auto* data = step.GetData<TutorialAnalyticsStepData>())
        SendStepEvent(analyticsSuite, data->analyticsStartEventName);
    if (step.advanceScriptStep)
        FinishWaitingForDialogue();
}

void WaitForDialogueScriptStep::OnDialogueStepFinished(const DialogueStep& step) {
    if (!isRunning())
        return;
    if (const auto* data = step.GetData<TutorialAnalyticsStepData>())
        SendStepEvent(analyticsSuite, data->analyticsEndEventName);
}

void WaitForDialogueScriptStep::OnSequenceFinished() {
    if (isRunning())
        FinishWaitingForDialogue();
}

void WaitForDialogueScriptStep::Finish() {
    if (!isRunning())
        return;
    // Stops listening before StopSequence, so whatever the stopping dialogue raises no longer
    // reaches this step.
    StopListening();
    if (skipUsed && dialogueService)
        dialogueService->StopSequence();
    ScriptStep::Finish();
}

void WaitForDialogueScriptStep::StopListening() {
    if (!dialogueService)
        return;
    if (stepStarted_)
        dialogueService->StepStarted.Remove(stepStarted_);
    if (stepFinished_)
        dialogueService->StepFinished.Remove(stepFinished_);
    if (sequenceFinished_)
        dialogueService->SequenceFinished.Remove(sequenceFinished_);
    // Zero means not subscribed, so a second call, such as OnDestroy after Finish, removes
    // nothing.
    stepStarted_ = stepFinished_ = sequenceFinished_ = 0;
}
