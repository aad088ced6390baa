#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "state/context/IDialogueService.h"

class DialogueSequence;
class DialogueStep;
class IDialogueView;
class IDialogueViewFactory;

// Plays one dialogue sequence at a time through one view made for it: shows its steps one
// after the other as the view asks to move on, and tells listeners as each step starts and
// finishes and when the whole sequence has finished. Starting a sequence while another shows
// ends the first one's step and drops it without telling that it finished.
class DialogueService : public engine::Object, public IDialogueService {
  public:
    explicit DialogueService(std::shared_ptr<IDialogueViewFactory> dialogueViewFactory);
    ~DialogueService() override;
    DialogueService(const DialogueService&) = delete;
    DialogueService& operator=(const DialogueService&) = delete;

    engine::Event<> SequenceFinished;
    engine::Event<const DialogueStep&> StepStarted;
    engine::Event<const DialogueStep&> StepFinished;

    IDialogueViewFactory& dialogueViewFactory() const { return *dialogueViewFactory_; }
    // The view of the showing sequence; none at rest, or once the view itself is gone.
    IDialogueView* dialogueView() const;
    void dialogueView(IDialogueView* view);
    const DialogueSequence* sequence() const { return sequence_; }
    int currentStepIndex() const { return currentStepIndex_; }
    bool isDisplayingDialogue() const { return sequence_ != nullptr; }

    // Shows the sequence from its first step. A sequence without steps (or none) has nothing
    // to show: the error is logged and it finishes at once, without a view.
    void StartSequence(const DialogueSequence* sequence);
    // Ends the running step and drops the sequence without SequenceFinished.
    void StopSequence();

    // The meta game's side.
    bool StartSequence(Halvorn::AssetManagement::AssetReference& sequenceReference) override;
    engine::Event<const DialogueStep&>& StepFinishedEvent() override { return StepFinished; }
    engine::Event<>& SequenceFinishedEvent() override { return SequenceFinished; }
    const std::string& TextOf(const DialogueStep& step) const override;

  private:
    void StartDialogue();
    void StopDialogue();
    void OnDialogueViewNext();
    void CompleteSequence();
    void CleanUp();

    std::shared_ptr<IDialogueViewFactory> dialogueViewFactory_;
    IDialogueView* dialogueView_ = nullptr;
    // Set when the view is a scene component: it reads null once the view is destroyed.
    engine::Ref<engine::Object> viewLife_;
    bool viewIsObject_ = false;
    const DialogueSequence* sequence_ = nullptr;
    int currentStepIndex_ = 0;
    bool stepShowing_ = false;
    // Counts started sequences, so a listener that starts another one while a step of this
    // one finishes is noticed.
    unsigned run_ = 0;
};
