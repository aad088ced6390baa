#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Halvorn::AssetManagement {
class AssetReference;
}
class DialogueStep;

// What the meta game asks of the dialogue service: play the dialogue sequence a task names
// and tell when each of its steps and the whole sequence have finished. The tutorial
// subsystem's service implements it and is found in the service locator under this interface.
class IDialogueService {
  public:
    virtual ~IDialogueService() = default;

    // Starts the sequence the reference names, ending one that is showing; false, with
    // nothing started, when the reference names no sequence of the content.
    virtual bool StartSequence(Halvorn::AssetManagement::AssetReference& sequenceReference) = 0;
    // Raised after each step has ended.
    virtual engine::Event<const DialogueStep&>& StepFinishedEvent() = 0;
    // Raised after the last step has ended and the view has closed.
    virtual engine::Event<>& SequenceFinishedEvent() = 0;
    // The identifier of a step's text.
    virtual const std::string& TextOf(const DialogueStep& step) const = 0;
};
