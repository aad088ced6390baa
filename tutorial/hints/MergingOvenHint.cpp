/*
 * Shows a tutorial when the player selects a slot that passes the description's filter. The
 * description builds both halves: a trigger that watches slot selection and fires with a hint
 * holding the slot, and a handler that runs the tutorial for that hint. Both subscribe to static
 * events of SelectableSlotBehaviour with callbacks that capture this, and both keep the
 * subscription id, where 0 means not subscribed. Start and Stop therefore have to pair up, and the
 * destructors drop a subscription that is still held.
 */
#include "tutorial/hints/MergingOvenHint.h"

#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/views/SlotDisplay.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "state/accounts/IAccountManager.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"

std::unique_ptr<HintTrigger> MergingOvenHintDescription::CreateTrigger(
    Halvorn::IServiceLocator& serviceLocator) const {
    return std::make_unique<MergingOvenHintTrigger>(*this, *serviceLocator.GetService<TutorialManager>(),
                                                    serviceLocator);
}

std::unique_ptr<IHintHandler> MergingOvenHintDescription::CreateHandler(
    std::shared_ptr<IHint> hint, Halvorn::IServiceLocator& serviceLocator) const {
    // The cast shares ownership with the hint passed in. A null hint gives null here as well, so
    // it ends in the same exception as a hint of another kind.
    auto oven = std::dynamic_pointer_cast<MergingOvenHint>(hint);
    if (!oven)
        throw Halvorn::InvalidCastException("The oven hint was given a hint of another kind.");
    return std::make_unique<MergingOvenHintHandler>(std::move(oven), *this,
                                                    *serviceLocator.GetService<TutorialManager>(),
                                                    *serviceLocator.GetService<IAccountManager>());
}

MergingOvenHintTrigger::MergingOvenHintTrigger(const MergingOvenHintDescription& description,
                                               TutorialManager& tutorialManager,
                                               Halvorn::IServiceLocator& serviceLocator)
    : HintTrigger(description), tutorialManager(&tutorialManager), serviceLocator(&serviceLocator) {}

MergingOvenHintTrigger::~MergingOvenHintTrigger() {
    // The callback must leave the static event before this object dies. Inside a destructor the
    // call runs this class's own Stop.
    Stop();
}

const MergingOvenHintDescription& MergingOvenHintTrigger::description() const {
    // The constructor accepts only a MergingOvenHintDescription, which is what makes the unchecked
    // downcast valid.
    return static_cast<const MergingOvenHintDescription&>(hintDescription());
}

bool MergingOvenHintTrigger::CanBeStarted() {
    // A hint whose tutorial the balance data lacks has nothing to show.
    const TutorialDescription* tutorial = description().tutorialDescription.get();
    return tutorial && !tutorialManager->HasCompleted(tutorial);
}

void MergingOvenHintTrigger::Start() {
    // The event reports only later selections, so a slot that is selected already has to be looked
    // up here. This path returns before subscribing.
    auto* selected = serviceLocator->GetServiceOrDefault<SelectableSlotBehaviour>();
    if (selected && selected->slot() && description().ovenFilter.Match(*selected->slot())) {
        OnTrigger(std::make_shared<MergingOvenHint>(selected->slot()), description());
        return;
    }
    // A second Start must not subscribe again: it would overwrite the id, and the first callback
    // could no longer be removed.
    if (!selectedSubscription_)
        selectedSubscription_ = SelectableSlotBehaviour::slotSelected.Add(
            [this](SlotDisplay* slotDisplay) { OnSlotSelected(slotDisplay); });
}

void MergingOvenHintTrigger::Stop() {
    if (selectedSubscription_) {
        SelectableSlotBehaviour::slotSelected.Remove(selectedSubscription_);
        // Clearing the id makes a repeated Stop harmless and lets a later Start subscribe again.
        selectedSubscription_ = 0;
    }
}

void MergingOvenHintTrigger::OnSlotSelected(SlotDisplay* slotDisplay) {
    Slot* slot = slotDisplay ? slotDisplay->slot() : nullptr;
    // Firing does not unsubscribe here, so until Stop each further matching selection fires with a
    // new hint.
    if (slot && description().ovenFilter.Match(*slot))
        OnTrigger(std::make_shared<MergingOvenHint>(slot), description());
}

MergingOvenHintHandler::MergingOvenHintHandler(std::shared_ptr<MergingOvenHint> hint,
                                               const MergingOvenHintDescription& description,
                                               TutorialManager& tutorialManager,
                                               IAccountManager& accountManager)
    : HintTutorialHandler(description.tutorialDescription.get(), tutorialManager, accountManager),
      hint(std::move(hint)),
      hintDescription(&description) {}

MergingOvenHintHandler::~MergingOvenHintHandler() {
    if (deselectedSubscription_)
        SelectableSlotBehaviour::slotDeselected.Remove(deselectedSubscription_);
}

void MergingOvenHintHandler::Start() {
    // Subscribed before the tutorial starts, so a deselection raised during the start still
    // completes the hint.
    deselectedSubscription_ = SelectableSlotBehaviour::slotDeselected.Add([this] { Completed.Invoke(); });
    StartTutorial();
}

void MergingOvenHintHandler::Stop() {
    // Unsubscribed first, so a deselection raised while the tutorial stops does not invoke
    // Completed.
    if (deselectedSubscription_) {
        SelectableSlotBehaviour::slotDeselected.Remove(deselectedSubscription_);
        deselectedSubscription_ = 0;
    }
    StopTutorial();
}
