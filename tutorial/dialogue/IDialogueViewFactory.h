#pragma once

class DialogueSequence;
class IDialogueView;

// Makes the view that shows one dialogue sequence.
class IDialogueViewFactory {
  public:
    virtual ~IDialogueViewFactory() = default;
    // A new view for the sequence, or none when it cannot be made.
    virtual IDialogueView* Create(const DialogueSequence& sequence) = 0;
};
