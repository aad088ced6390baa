/*
 * Drives a script from the engine's Start call to its destruction. Start hooks up the listeners
 * and starts the root step, whose Finished event sets isFinished and raises finishedEvent; CleanUp
 * then ends the script. The started_ and interruptWaiting_ flags carry an early CompleteTutorial
 * over to Start.
 */
#include "tutorial/script/TutorialScriptManager.h"

#include <vector>

#include "engine/routines/Waits.h"
#include "tutorial/commands/StepCommand.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "tutorial/script/ScriptStep.h"
#include "tutorial/script/TutorialStepAnalytics.h"

bool TutorialScriptManager::isReplay() {
    // The first answer stays even if the tutorial is recorded as completed later; without a
    // manager it is false.
    if (!isReplay_)
        isReplay_ = tutorialManager && tutorialManager->HasCompleted(tutorial);
    return *isReplay_;
}

void TutorialScriptManager::CompleteTutorial() {
    if (!started_) {
        interruptWaiting_ = true;
        return;
    }
    if (ScriptStep* root = scriptStep.Get())
        root->Interrupt();
}

engine::Routine TutorialScriptManager::WaitForCompletion() {
    // A Ref and not a bare this, because CleanUp may destroy the script during the wait; a lost
    // script counts as finished.
    const engine::Ref<TutorialScriptManager> self(this);
    engine::WaitUntil finished([self] { return !self.Get() || self.Get()->isFinished; });
    co_yield std::move(finished);
}

void TutorialScriptManager::Start() {
    isFinished = false;
    started_ = true;
    // Listeners go on before the root starts, since it may raise Started and even Finished within
    // StartScriptStep.
    for (ScriptStep* step : GetComponentsInChildren<ScriptStep>(true))
        step->Started.Add(this, &TutorialScriptManager::OnStepStarted);
    ScriptStep* root = scriptStep.Get();
    if (root)
        root->Finished.Add(this, &TutorialScriptManager::OnFinished);
    TutorialStepAnalytics::Start();
    if (root)
        root->StartScriptStep();
    if (interruptWaiting_ && root && !cleanedUp_)
        root->Interrupt();
}

void TutorialScriptManager::OnStepStarted(ScriptStep& step) {
    if (engine::GameObject* layer = inputBlockingLayer.Get())
        layer->SetActive(step.blockOtherInputs);
}

void TutorialScriptManager::OnFinished(bool) {
    isFinished = true;
    finishedEvent.Invoke();
}

void TutorialScriptManager::CleanUp() {
    if (cleanedUp_)
        return;
    // Set first, so a command that calls back into CleanUp returns at once.
    cleanedUp_ = true;
    for (ScriptStep* step : GetComponentsInChildren<ScriptStep>(true)) {
        for (const auto& command : step->startCommands)
            if (command)
                command->OnScriptCleanUp();
        for (const auto& command : step->endCommands)
            if (command)
                command->OnScriptCleanUp();
    }
    if (engine::GameObject* layer = inputBlockingLayer.Get())
        layer->SetActive(false);
    engine::Destroy(gameObject());
    TutorialStepAnalytics::Stop();
}
