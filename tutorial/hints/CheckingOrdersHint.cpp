/*
 * Turns an item change on the board into a hint that points at an order, and ends that hint when
 * the order is completed. The description makes both halves: a trigger that subscribes to every
 * slot, and a handler that runs the tutorial and listens on the event bus. They share no state
 * except the hint object, which carries the chosen order from one to the other. CanBeStarted must
 * run before Start, because it finds the board display that Start reads the slots from.
 */
#include "tutorial/hints/CheckingOrdersHint.h"

#include "board/model/Board.h"
#include "board/model/Slot.h"
#include "board/views/BoardDisplay.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderManager.h"
#include "state/accounts/IAccountManager.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemDescription.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"

std::unique_ptr<HintTrigger> CheckingOrdersHintDescription::CreateTrigger(
    Halvorn::IServiceLocator& serviceLocator) const {
    // The locator itself is handed on because the board display is looked up later, in
    // CanBeStarted, and not when the trigger is made.
    return std::make_unique<CheckingOrdersHintTrigger>(*this, *serviceLocator.GetService<TutorialManager>(),
                                                       *serviceLocator.GetService<OrderManager>(),
                                                       serviceLocator);
}

std::unique_ptr<IHintHandler> CheckingOrdersHintDescription::CreateHandler(
    std::shared_ptr<IHint> hint, Halvorn::IServiceLocator& serviceLocator) const {
    // A null hint fails this cast just as a hint of another kind does, so both end in the
    // exception before a handler exists.
    auto orders = std::dynamic_pointer_cast<CheckingOrdersHint>(hint);
    if (!orders)
        throw Halvorn::InvalidCastException("The orders hint was given a hint of another kind.");
    return std::make_unique<CheckingOrdersHintHandler>(
        std::move(orders), *this, *serviceLocator.GetService<TutorialManager>(),
        *serviceLocator.GetService<IAccountManager>(), *serviceLocator.GetService<EventBus>());
}

CheckingOrdersHintTrigger::CheckingOrdersHintTrigger(const CheckingOrdersHintDescription& description,
                                                     TutorialManager& tutorialManager,
                                                     OrderManager& orderManager,
                                                     Halvorn::IServiceLocator& serviceLocator)
    : HintTrigger(description),
      tutorialManager(&tutorialManager),
      orderManager(&orderManager),
      serviceLocator(&serviceLocator) {}

// The slot callbacks capture this, so they have to be removed before the trigger goes.
CheckingOrdersHintTrigger::~CheckingOrdersHintTrigger() {
    Stop();
}

// The cast holds because the constructor accepts no other kind of description.
const CheckingOrdersHintDescription& CheckingOrdersHintTrigger::description() const {
    return static_cast<const CheckingOrdersHintDescription&>(hintDescription());
}

bool CheckingOrdersHintTrigger::CanBeStarted() {
    // The lookup is repeated on each call until a display is found; after that the found one is
    // kept.
    if (!boardDisplay)
        boardDisplay = serviceLocator->GetServiceOrDefault<BoardDisplay>();
    const TutorialDescription* tutorial = description().tutorialDescription.get();
    return tutorial && !tutorialManager->HasCompleted(tutorial) && boardDisplay;
}

// Without a display or board nothing is subscribed, and Stop then has nothing to undo. Each call
// adds one subscription per slot, so a Stop belongs between two starts; otherwise one change would
// trigger twice.
void CheckingOrdersHintTrigger::Start() {
    Board* board = boardDisplay ? boardDisplay->board() : nullptr;
    if (!board)
        return;
    // The board view lives as long as its slots: once it is gone no slot is touched again.
    const engine::Ref<engine::Object> alive(boardDisplay);
    for (const auto& slot : board->slots()) {
        const auto id =
            slot->ItemChangedEvent.Add([this](Slot& changed, int) { OnSlotItemChanged(changed); });
        // The bare slot pointer may be used only while alive still holds, which is why the two are
        // stored together.
        listening_.push_back({alive, slot.get(), id});
    }
}

// May be called on a trigger that never started, or twice in a row: the list is empty then.
// Entries whose view is gone are dropped without touching the slot.
void CheckingOrdersHintTrigger::Stop() {
    for (const Listening& entry : listening_)
        if (entry.alive)
            entry.slot->ItemChangedEvent.Remove(entry.id);
    listening_.clear();
}

void CheckingOrdersHintTrigger::OnSlotItemChanged(Slot& slot) {
    if (!description().slotFilter.Match(slot))
        return;
    // The hint is raised even when no order was found. This stays the last statement: a manager
    // that takes the hint stops its triggers, this one included, so listening_ is already empty
    // when the call returns.
    OnTrigger(std::make_shared<CheckingOrdersHint>(FirstOrderNeedingFamilyOf(slot)), description());
}

// Goes from the slot's item to its mergeable component and on to the family; a missing link gives
// null. The order of the list decides between several matches: with orders asking for B3 and then
// A4, an A3 in the slot skips the first and returns the second.
std::shared_ptr<OrderItem> CheckingOrdersHintTrigger::FirstOrderNeedingFamilyOf(const Slot& slot) const {
    const ItemDescription* item = slot.itemDescription();
    const auto* mergeable =
        item ? item->FindComponentDescription<MergeableItemComponentDescription>() : nullptr;
    const MergeableFamilyItemDescription* family = mergeable ? mergeable->familyItem.get() : nullptr;
    if (!family)
        return nullptr;
    for (const auto& order : orderManager->orders) {
        const bool needsFamily = order && order->HasMergeable([family](const OrderMergeable& asked) {
            const ItemDescription* askedItem = asked.itemDescription();
            // Membership in the family counts, not the same item, so an order asking for A4
            // matches an A3.
            return askedItem && family->Contains(*askedItem);
        });
        if (needsFamily)
            return order;
    }
    return nullptr;
}

CheckingOrdersHintHandler::CheckingOrdersHintHandler(std::shared_ptr<CheckingOrdersHint> hint,
                                                     const CheckingOrdersHintDescription& description,
                                                     TutorialManager& tutorialManager,
                                                     IAccountManager& accountManager, EventBus& eventBus)
    : HintTutorialHandler(description.tutorialDescription.get(), tutorialManager, accountManager),
      hint(std::move(hint)),
      hintDescription(&description),
      eventBus(&eventBus) {}

// Covers a handler destroyed without Stop; the base destructor removes the tutorial subscription
// in the same way.
CheckingOrdersHintHandler::~CheckingOrdersHintHandler() {
    Unsubscribe();
}

void CheckingOrdersHintHandler::Start() {
    // Subscribed before the tutorial starts, so an order completed during that start is not
    // missed.
    eventBus->Subscribe<CompleteOrderEventArgs>(this, &CheckingOrdersHintHandler::OnOrderCompleted);
    listeningToOrders_ = true;
    StartTutorial();
}

void CheckingOrdersHintHandler::Stop() {
    Unsubscribe();
    StopTutorial();
}

void CheckingOrdersHintHandler::Unsubscribe() {
    // Stop and the destructor both come here, and the flag keeps the second call from
    // unsubscribing again.
    if (!listeningToOrders_)
        return;
    eventBus->Unsubscribe<CompleteOrderEventArgs>(this, &CheckingOrdersHintHandler::OnOrderCompleted);
    listeningToOrders_ = false;
}

void CheckingOrdersHintHandler::OnOrderCompleted(engine::Object*, const CompleteOrderEventArgs& eventArgs) {
    // A hint without an order ignores order completions.
    if (!hint || !hint->orderItem || !eventArgs.orderItem)
        return;
    // Orders are compared by uid, so another object for the same order also ends the hint.
    // Completed makes the hints manager call Stop on this handler while this method is still on
    // the stack.
    if (eventArgs.orderItem->uid() == hint->orderItem->uid())
        Completed.Invoke();
}
