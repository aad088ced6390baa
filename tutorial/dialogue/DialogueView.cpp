/*
 * Hands the step's unprocessed text to the subclass's SetText after Show.
 */
#include "tutorial/dialogue/DialogueView.h"

#include "tutorial/dialogue/DialogueStep.h"

void DialogueView::SetDialogueStep(const DialogueStep& step) {
    Show();
    SetText(step.text);
}
