#pragma once

#include "engine/core/Event.h"
#include "foundation/assets/content/AssetReference.h"
#include "tutorial/script/ScriptStep.h"

class DialogueService;
class DialogueStep;

// Starts a dialogue sequence (an asset of the content) and finishes at once; the step after it
// usually waits for the dialogue. A narrative tutorial sets the sequence of its first one.
class DialogueScriptStep : public ScriptStep {
  public:
    Halvorn::AssetManagement::AssetReference dialogueSequence;
    DialogueService* dialogueService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartScriptStep() override;
};

// Waits for the showing dialogue: finishes when a dialogue step marked advanceScriptStep starts
// (the dialogue goes on) or when the sequence finishes, and sends the tutorial analytics the
// dialogue steps carry. A skip stops the dialogue.
//
// The dialogue step showing when the wait starts counts as started (the sequence shows its first
// step as it starts, before the wait listens), and a wait that starts after its dialogue has
// already ended finishes at once instead of waiting for ever.
class WaitForDialogueScriptStep : public ScriptStep {
  public:
    DialogueService* dialogueService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartScriptStep() override;
    void Finish() override;
    void OnDestroy() override { StopListening(); }
    virtual void FinishWaitingForDialogue() { Finish(); }

    void OnDialogueStepStarted(const DialogueStep& step);
    void OnDialogueStepFinished(const DialogueStep& step);
    void OnSequenceFinished();

  private:
    void StopListening();

    engine::Event<const DialogueStep&>::Id stepStarted_ = 0;
    engine::Event<const DialogueStep&>::Id stepFinished_ = 0;
    engine::Event<>::Id sequenceFinished_ = 0;
};
