/*
 * Passes one slot on to the slot consumers found below this view, and clears those of them that
 * can be unset. Binding an uninitialized view collects the consumers first, because the unsetables
 * are picked out of that list; non-empty lists are kept for later bindings. A separate listener
 * turns item sales from the event bus into a plain event, staying subscribed only between enable
 * and disable.
 */
#include "board/views/SlotDisplayView.h"

#include "board/commands/BoardEvents.h"
#include "board/gestures/MainLocator.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"

void SlotDisplayView::FindItemConsumers() {
    consumers_.clear();
    // The view is a slot consumer itself, so if the search returned it, SetObjectToConsume would
    // call itself without end.
    for (ISlotConsumer* consumer : GetComponentsInChildren<ISlotConsumer>(findInactiveConsumers))
        if (consumer != static_cast<ISlotConsumer*>(this))
            if (auto* component = dynamic_cast<engine::Component*>(consumer))
                consumers_.emplace_back(component);
    // An empty result leaves the flag false, so a later binding of an uninitialized view searches
    // again.
    consumersFound_ = !consumers_.empty();
}

void SlotDisplayView::FindUnsetables() {
    unsetables_.clear();
    for (const auto& consumer : consumers_)
        if (dynamic_cast<IUnsetable*>(consumer.Get()))
            unsetables_.push_back(consumer);
    unsetablesFound_ = !unsetables_.empty();
}

void SlotDisplayView::SetObjectToConsume(Slot* slot) {
    if (!isInitialized()) {
        if (!consumersFound_)
            FindItemConsumers();
        if (!unsetablesFound_)
            FindUnsetables();
    }
    GenericDisplay::SetObjectToConsume(slot);
    OnInitialized();
    for (const auto& consumer : consumers_)
        if (auto* live = dynamic_cast<ISlotConsumer*>(consumer.Get()))
            live->SetObjectToConsume(slot);
}

void SlotDisplayView::Unset() {
    SetInitialized(false);
    for (const auto& unsetable : unsetables_)
        if (auto* live = dynamic_cast<IUnsetable*>(unsetable.Get()))
            live->Unset();
}

void ClearSlotListener::Awake() {
    if (!eventBus)
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            eventBus = locator->GetServiceOrDefault<EventBus>();
}

void ClearSlotListener::OnEnable() {
    if (eventBus && !subscribed_) {
        eventBus->Subscribe(this, &ClearSlotListener::OnItemSold);
        subscribed_ = true;
    }
}

void ClearSlotListener::OnDisable() {
    if (eventBus && subscribed_)
        eventBus->Unsubscribe(this, &ClearSlotListener::OnItemSold);
    subscribed_ = false;
}

void ClearSlotListener::OnItemSold(engine::Object*, const ItemSoldEventArgs&) {
    OnSold();
}
