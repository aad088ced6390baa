/*
 * Each command looks the dialogue service up when it is given its services and acts only when run;
 * with a null service the run does nothing. The view is asked for again on each run, because it
 * belongs to the sequence showing at that moment, so a command prepared earlier still reaches a
 * view made later.
 */
#include "tutorial/commands/DialogueStepCommands.h"

#include "foundation/locator/IServiceLocator.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/dialogue/IDialogueView.h"

void SetDialogueInteractiveStepCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    dialogueService = serviceLocator.GetService<DialogueService>();
}

void SetDialogueInteractiveStepCommand::Run() {
    if (IDialogueView* view = dialogueService ? dialogueService->dialogueView() : nullptr)
        view->interactable(interactable);
}

void StartDialogueStepCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    dialogueService = serviceLocator.GetService<DialogueService>();
}

void StartDialogueStepCommand::Run() {
    if (dialogueService)
        dialogueService->StartSequence(dialogueSequence);
}

void AdvanceDialogueStepCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    dialogueService = serviceLocator.GetService<DialogueService>();
}

void AdvanceDialogueStepCommand::Run() {
    if (IDialogueView* view = dialogueService ? dialogueService->dialogueView() : nullptr)
        view->ForceNext();
}
