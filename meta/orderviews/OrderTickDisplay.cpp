/*
 * Turns events into the tick's on and off state. The slot reports an order item that targets it,
 * which shows the tick and subscribes to that item; the item's next change unsubscribes again and
 * hides the tick. Listeners are added with this display as owner, so they can be removed without
 * keeping ids.
 */
#include "meta/orderviews/OrderTickDisplay.h"

#include <algorithm>

#include "board/model/Slot.h"
#include "engine/ui/Graphic.h"
#include "meta/orders/OrderItem.h"

OrderTickDisplay::~OrderTickDisplay() {
    StopListeningToSlot();
    for (const auto& mergeable : orderMergeables)
        if (OrderMergeable* live = mergeable.Get()) {
            live->CompletionUpdatedEvent.RemoveOwner(this);
            live->CompletedEvent.RemoveOwner(this);
        }
}

void OrderTickDisplay::SetObjectToConsume(Slot* slot) {
    StopListeningToSlot();
    slot_ = slot;
    // The Ref tells whether the slot still exists when it is time to unsubscribe, which the raw
    // slot_ cannot.
    liveSlot_ = slot;
    if (slot)
        slot->OrderTargetSetEvent.Add(
            [this](Slot& target, OrderMergeable* mergeable) { OnOrderTargetSet(target, mergeable); }, this);
    Refresh(false);
}

void OrderTickDisplay::OnOrderTargetSet(Slot&, OrderMergeable* mergeable) {
    // A null item leaves the tick as it is.
    if (!mergeable)
        return;
    orderMergeables.emplace_back(mergeable);
    mergeable->CompletionUpdatedEvent.Add([this](OrderMergeable& changed) { OnMergeableChanged(changed); },
                                          this);
    mergeable->CompletedEvent.Add([this](OrderMergeable& changed) { OnMergeableChanged(changed); }, this);
    Refresh(true);
}

// A subscription serves for one report: the item must target the slot again to bring the tick
// back.
void OrderTickDisplay::OnMergeableChanged(OrderMergeable& mergeable) {
    // Entries whose item is gone yield null and so match nothing.
    const auto listed = std::find_if(orderMergeables.begin(), orderMergeables.end(),
                                     [&](const auto& entry) { return entry.Get() == &mergeable; });
    if (listed != orderMergeables.end())
        orderMergeables.erase(listed);
    mergeable.CompletionUpdatedEvent.RemoveOwner(this);
    mergeable.CompletedEvent.RemoveOwner(this);
    Refresh(false);
}

void OrderTickDisplay::Unset() {
    Refresh(false);
}

void OrderTickDisplay::Refresh(bool visible) {
    if (graphic)
        graphic->SetEnabled(visible);
}

bool OrderTickDisplay::isShown() const {
    return graphic && graphic->enabled();
}

void OrderTickDisplay::OnDisable() {
    for (const auto& mergeable : orderMergeables)
        if (OrderMergeable* live = mergeable.Get()) {
            live->CompletionUpdatedEvent.RemoveOwner(this);
            live->CompletedEvent.RemoveOwner(this);
        }
    Refresh(false);
}

void OrderTickDisplay::OnDestroy() {
    StopListeningToSlot();
}

void OrderTickDisplay::StopListeningToSlot() {
    if (Slot* live = liveSlot_.Get())
        live->OrderTargetSetEvent.RemoveOwner(this);
    // Cleared so that a second call, from the destructor after OnDestroy, does nothing.
    liveSlot_ = nullptr;
}
