#pragma once

#include "foundation/assets/content/AssetReference.h"
#include "tutorial/commands/StepCommand.h"

class DialogueService;

// The dialogue view of the showing sequence takes taps or not (nothing while none shows).
class SetDialogueInteractiveStepCommand : public StepCommand {
  public:
    bool interactable = false;
    DialogueService* dialogueService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Run() override;
};

// Starts a dialogue sequence, named by its address in the bundle.
class StartDialogueStepCommand : public StepCommand {
  public:
    Halvorn::AssetManagement::AssetReference dialogueSequence;
    DialogueService* dialogueService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Run() override;
};

// Moves the showing dialogue to its next step, even while its text is still being revealed.
class AdvanceDialogueStepCommand : public StepCommand {
  public:
    DialogueService* dialogueService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Run() override;
};
