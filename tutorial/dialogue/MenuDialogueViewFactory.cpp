/*
 * Tries the sequence's own view first and falls through to the overlay, so an exception there
 * costs a log entry rather than the dialogue.
 */
#include "tutorial/dialogue/MenuDialogueViewFactory.h"

#include <exception>

#include "engine/log/Log.h"
#include "tutorial/dialogue/DialogueSequence.h"
#include "tutorial/dialogue/DialogueView.h"
#include "ui/views/MenuFactory.h"

IDialogueView* MenuDialogueViewFactory::Create(const DialogueSequence& sequence) {
    if (sequence.overrideViewReference.RuntimeKeyIsValid()) {
        try {
            return menuFactory_.Create<DialogueView>(sequence.overrideViewReference);
        } catch (const std::exception& error) {
            engine::Log::Error("The dialogue view '" + sequence.overrideViewReference.runtimeKey + "' of " +
                                   sequence.name + " cannot be made (" + error.what() +
                                   "); the dialogue overlay shows it.",
                               "Dialogue");
        }
    }
    // Reached without a valid key or after the catch; outside the try, so an exception here goes
    // to the caller.
    return menuFactory_.Create<DialogueView>(TEMPLATE_PATH);
}
