/*
 * Drives a dialogue from its first step to its last. StartSequence gets a view from the factory,
 * listens to its NextEvent and shows step 0; each NextEvent ends the running step and shows the
 * following one, or completes the sequence after the last. Behaviours, the view and listeners are
 * called in the middle of this and may start or stop a sequence themselves, so `run_` is compared
 * after such calls to see whether the state still belongs to the caller.
 */
#include "tutorial/dialogue/DialogueService.h"

#include "engine/log/Log.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"
#include "tutorial/dialogue/DialogueSequence.h"
#include "tutorial/dialogue/IDialogueView.h"
#include "tutorial/dialogue/IDialogueViewFactory.h"

DialogueService::DialogueService(std::shared_ptr<IDialogueViewFactory> dialogueViewFactory)
    : dialogueViewFactory_(std::move(dialogueViewFactory)) {}

DialogueService::~DialogueService() {
    // The view can outlive the service, and its event would then call into a destroyed object.
    if (IDialogueView* view = dialogueView())
        view->NextEvent().RemoveOwner(this);
}

IDialogueView* DialogueService::dialogueView() const {
    // A view that is not an engine object cannot be watched; its raw pointer is returned as it
    // stands.
    if (viewIsObject_ && !viewLife_)
        return nullptr;
    return dialogueView_;
}

void DialogueService::dialogueView(IDialogueView* view) {
    dialogueView_ = view;
    auto* object = dynamic_cast<engine::Object*>(view);
    viewIsObject_ = object != nullptr;
    viewLife_ = object;
}

void DialogueService::StartSequence(const DialogueSequence* sequence) {
    // This comes before the check for steps, so starting an empty sequence also drops the one
    // showing.
    if (sequence_) {
        StopDialogue();
        CleanUp();
    }
    const unsigned run = ++run_;
    if (!sequence || sequence->length() == 0) {
        engine::Log::Error(std::string("A dialogue sequence without steps was started") +
                               (sequence && !sequence->name.empty() ? " (" + sequence->name + ")" : "") +
                               "; it ends at once.",
                           "Dialogue");
        SequenceFinished.Invoke();
        return;
    }
    IDialogueView* view = dialogueViewFactory_->Create(*sequence);
    // Making the view may itself have started another sequence; the newer one stands.
    if (run != run_)
        return;
    if (!view) {
        engine::Log::Error(
            "No view could be made for the dialogue sequence " + sequence->name + "; it ends at once.",
            "Dialogue");
        SequenceFinished.Invoke();
        return;
    }
    sequence_ = sequence;
    currentStepIndex_ = 0;
    dialogueView(view);
    view->NextEvent().Add([this] { OnDialogueViewNext(); }, this);
    StartDialogue();
}

void DialogueService::StopSequence() {
    if (!sequence_)
        return;
    StopDialogue();
    CleanUp();
}

bool DialogueService::StartSequence(Halvorn::AssetManagement::AssetReference& sequenceReference) {
    const DialogueSequence* sequence = nullptr;
    if (sequenceReference.RuntimeKeyIsValid())
        sequence = AssetUtils::LoadReference<DialogueSequence>(&sequenceReference);
    if (!sequence) {
        engine::Log::Error("No dialogue sequence at '" + sequenceReference.runtimeKey + "'.", "Dialogue");
        return false;
    }
    // The result tells that the sequence was found: one without steps finishes at once and still
    // returns true.
    StartSequence(sequence);
    return true;
}

const std::string& DialogueService::TextOf(const DialogueStep& step) const {
    return step.text;
}

void DialogueService::StartDialogue() {
    const unsigned run = run_;
    const DialogueStep& step = sequence_->GetDialogueAtIndex(currentStepIndex_);
    stepShowing_ = true;
    for (const auto& behaviour : step.behaviours)
        if (behaviour)
            behaviour->OnDialogueStart();
    if (IDialogueView* view = dialogueView())
        view->SetDialogueStep(step);
    // If the view replaced or stopped the sequence while taking the step, its start is not
    // announced.
    if (run == run_)
        StepStarted.Invoke(step);
}

void DialogueService::StopDialogue() {
    // Each showing of a step ends once, also when a listener of its end starts another sequence.
    if (!stepShowing_)
        return;
    stepShowing_ = false;
    const DialogueStep& step = sequence_->GetDialogueAtIndex(currentStepIndex_);
    for (const auto& behaviour : step.behaviours)
        if (behaviour)
            behaviour->OnDialogueEnd();
    StepFinished.Invoke(step);
}

void DialogueService::OnDialogueViewNext() {
    if (!sequence_)
        return;
    const unsigned run = run_;
    StopDialogue();
    // A listener of the finished step may have started or stopped a sequence: that one stands.
    if (run != run_ || !sequence_)
        return;
    ++currentStepIndex_;
    if (currentStepIndex_ < sequence_->length())
        StartDialogue();
    else
        CompleteSequence();
}

void DialogueService::CompleteSequence() {
    // Cleaning up first means listeners find the service at rest and can start the next sequence
    // straight from the event.
    CleanUp();
    SequenceFinished.Invoke();
}

void DialogueService::CleanUp() {
    // Raised here as well as at a start, so a sequence that was merely stopped is noticed too.
    ++run_;
    stepShowing_ = false;
    currentStepIndex_ = 0;
    IDialogueView* view = dialogueView();
    dialogueView(nullptr);
    sequence_ = nullptr;
    // The fields are reset before the view is called, so a call back into the service finds no
    // sequence; the listener goes first, so closing cannot move the dialogue on.
    if (view) {
        view->NextEvent().RemoveOwner(this);
        view->CleanUp();
    }
}
