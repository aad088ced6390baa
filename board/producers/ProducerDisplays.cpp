/*
 * Shows a producer item's state on the board: a timer while its stack is empty and a recharge
 * runs, a marker while it has units, and icons of what it and the next level of its family can
 * make. The timer and the marker are given an item, subscribe to its producer's events and take
 * nothing from the event's argument. Giving them another item first drops the old subscriptions.
 * The icon displays work from item descriptions and subscribe to nothing.
 */
#include "board/producers/ProducerDisplays.h"

#include "board/gestures/MainLocator.h"
#include "board/model/Board.h"
#include "board/model/Slot.h"
#include "board/producers/ProducerBehaviour.h"
#include "board/timers/AppointmentDisplay.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "state/appointments/Appointment.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"

// --- the timer of an empty producer ---

ProducerApointmentsDisplay::~ProducerApointmentsDisplay() {
    StopListening();
}

void ProducerApointmentsDisplay::OnEnable() {
    if (!gameDateTime)
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            gameDateTime = locator->GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

void ProducerApointmentsDisplay::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    StopListening();
    Unset();
    ItemComponentConsumer::SetObjectToConsume(item);
    if (!hasItemComponent())
        return;
    bound_ = itemComponent();
    // The item is held as long as bound_ is set, because bound_ is a plain pointer to a component
    // of that item.
    boundItem_ = std::move(item);
    startedId_ = bound_->generationStartedRecharge.Add([this](const Generation*) { PickTimer(); });
    failedId_ = bound_->generationRechargeFailed.Add([this](const Generation*) { PickTimer(); });
    // A filled stack needs no timer, so this handler hides it at once; the other two leave the
    // decision to PickTimer.
    filledId_ = bound_->generationFilled.Add([this](const Generation*) { Unset(); });
    PickTimer();
}

void ProducerApointmentsDisplay::PickTimer() {
    AppointmentDisplay* display = currentAppointmentDisplay.Get();
    if (!display || !bound_)
        return;
    std::shared_ptr<Appointment> timer;
    // ProducerItemComponent answers false while the stack still has units, so a recharge that is
    // already running shows no timer until the last unit is gone. Without a clock the timer is
    // hidden too.
    const bool found = gameDateTime && bound_->TryGetAppointment(gameDateTime->NowUtc(), timer);
    display->gameObject()->SetActive(found);
    if (found)
        display->SetObjectToConsume(timer);
}

void ProducerApointmentsDisplay::Unset() {
    if (!bound_)
        return;
    if (AppointmentDisplay* display = currentAppointmentDisplay.Get()) {
        display->Unset();
        display->gameObject()->SetActive(false);
    }
}

void ProducerApointmentsDisplay::OnDestroy() {
    StopListening();
}

void ProducerApointmentsDisplay::StopListening() {
    if (!bound_)
        return;
    bound_->generationStartedRecharge.Remove(startedId_);
    bound_->generationRechargeFailed.Remove(failedId_);
    bound_->generationFilled.Remove(filledId_);
    // Unset returns early once bound_ is null, so it has to run before bound_ is cleared, or the
    // timer would stay on screen.
    Unset();
    bound_ = nullptr;
    boundItem_ = nullptr;
}

// --- the marker of a producer with units ---

GeneratorAvailableDisplay::~GeneratorAvailableDisplay() {
    StopListening();
}

void GeneratorAvailableDisplay::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    boardDisplay = serviceLocator.GetServiceOrDefault<BoardDisplay>();
}

Slot* GeneratorAvailableDisplay::slot() const {
    if (slot_)
        return slot_;
    const SlotDisplay* view = GetComponentInParent<SlotDisplay>(true);
    return view ? view->slot() : nullptr;
}

ProducerBehaviour* GeneratorAvailableDisplay::producerBehaviour() {
    // A miss is searched for again at the next call, so a behaviour created after the display is
    // still found.
    if (!behaviourSearched_ || !_producerBehaviour) {
        behaviourSearched_ = true;
        _producerBehaviour = GetComponentInParent<ProducerBehaviour>(true);
        // The behaviour is made on the controller's object, a sibling under the item view.
        if (!_producerBehaviour)
            if (const SlotDisplay* view = GetComponentInParent<SlotDisplay>(true))
                _producerBehaviour = view->GetComponentInChildren<ProducerBehaviour>(true);
    }
    return _producerBehaviour;
}

void GeneratorAvailableDisplay::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    // The old handlers go first: Listen overwrites their ids, and after that they could no longer
    // be removed.
    StopListening();
    ItemComponentConsumer::SetObjectToConsume(item);
    if (hasItemComponent())
        Listen();
    Refresh();
}

void GeneratorAvailableDisplay::SetObjectToConsume(Slot* slot) {
    slot_ = slot;
    Refresh();
}

// Needs a producer component, which the caller checks, and no subscriptions left from before. The
// behaviour and the board are optional: without them the marker still follows the producer's
// filled and empty events.
void GeneratorAvailableDisplay::Listen() {
    if (!boardDisplay)
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            AssignServices(*locator);
    if (ProducerBehaviour* behaviour = producerBehaviour()) {
        listening_.behaviour = behaviour;
        listening_.generation = behaviour->OnGeneration.Add([this] { Refresh(); });
        listening_.failed = behaviour->OnFailed.Add([this](ProduceItemCommand::Error) { Refresh(); });
    }
    if (boardDisplay && boardDisplay->objectToConsume()) {
        listening_.board = boardDisplay->objectToConsume();
        // A change of any slot of the board refreshes the marker, since Refresh looks up the
        // marker's own slot again.
        listening_.slotChanged =
            listening_.board->board().SlotItemChangedEvent.Add([this](Slot&, int) { Refresh(); });
    }
    listening_.producer = itemComponent();
    listening_.producerItem = objectToConsume();
    listening_.filled = listening_.producer->generationFilled.Add([this](const Generation*) { Refresh(); });
    listening_.empty = listening_.producer->generationEmpty.Add([this](const Generation*) { Refresh(); });
}

void GeneratorAvailableDisplay::StopListening() {
    if (auto* behaviour = dynamic_cast<ProducerBehaviour*>(listening_.behaviour.Get())) {
        behaviour->OnGeneration.Remove(listening_.generation);
        behaviour->OnFailed.Remove(listening_.failed);
    }
    if (listening_.board)
        listening_.board->board().SlotItemChangedEvent.Remove(listening_.slotChanged);
    if (listening_.producer) {
        listening_.producer->generationFilled.Remove(listening_.filled);
        listening_.producer->generationEmpty.Remove(listening_.empty);
    }
    // Clearing the whole set lets Unset, OnDestroy and the destructor follow one another: a later
    // call finds nothing to unsubscribe from. It also lets go of the board and the item, so it
    // comes after the removals.
    listening_ = {};
}

void GeneratorAvailableDisplay::Refresh() {
    const Slot* shown = slot();
    const ProducerItemComponent* producer = hasItemComponent() ? itemComponent() : nullptr;
    // The pointers are tested before they are read. A stack of 3 on an open slot shows the marker;
    // a stack of 0 or a locked slot hides it. The subscriptions stay while the object is inactive,
    // so a later fill can show it again.
    const bool available = shown && producer && !shown->isLocked() && !shown->isEmpty() &&
                           producer->stackableComponent && !producer->stackableComponent->IsEmpty();
    gameObject()->SetActive(available);
}

// --- what a producer makes ---

void GenerationIconsDisplay::SetObjectToConsume(const ItemDescription* description) {
    const int id = description ? description->Id() : ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    // The same id again keeps the present views instead of destroying and rebuilding them. No
    // description counts as the empty id.
    if (id == itemDescriptionId)
        return;
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    gameObject()->SetActive(hasItemComponent());
    ItemDescriptionGroupDisplay* group = generationItemGroupDisplay.Get();
    if (!group)
        return;
    // A display given another producer shows that producer's items only.
    group->DestroyItemViews();
    if (hasItemComponent())
        group->SetItemViews(itemComponentDescription()->GetPotentialProductions());
}

void ProducerItemsDisplay::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    // An item that is no producer leaves both levels showing what they did before.
    if (!hasItemComponent() || !description)
        return;
    if (GenerationIconsDisplay* current = currentLevel.Get())
        current->SetObjectToConsume(description);
    const auto* mergeable = description->FindComponentDescription<MergeableItemComponentDescription>();
    const MergeableFamilyItemDescription* family = mergeable ? mergeable->familyItem.get() : nullptr;
    // Only a mergeable item with a family can have a next level. A next item that is no producer
    // is still passed on, and its icon display hides itself.
    const ItemDescription* next = family ? family->GetNextLevelItemDescription(*description, false) : nullptr;
    // At the family's top there is no next level: what the next level showed stays.
    if (next && next->Id() != ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID)
        if (GenerationIconsDisplay* shownNext = nextLevel.Get())
            shownNext->SetObjectToConsume(next);
}
