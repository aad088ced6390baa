/*
 * Ties one icon to one OrderMergeable: Initialize subscribes to its completion event, and each
 * update compares the count on the board with this icon's unit number to switch the check mark.
 */
#include "meta/orderviews/OrderMergeableView.h"

#include "engine/scene/GameObject.h"
#include "meta/orders/OrderItem.h"
#include "ui/items/ItemDescriptionDisplay.h"

OrderMergeableView::~OrderMergeableView() {
    Unsubscribe();
}

void OrderMergeableView::Initialize(std::shared_ptr<OrderMergeable> mergeable, int unitId) {
    // Must come before orderMergeable is replaced, because the subscription id belongs to the old
    // object's event.
    Unsubscribe();
    orderMergeable = std::move(mergeable);
    id = unitId;
    if (!orderMergeable)
        return;
    subscription_ = orderMergeable->CompletionUpdatedEvent.Add(
        [this](OrderMergeable& updated) { OnCompletionUpdated(updated); });
    SetItemDescriptionDisplay(orderMergeable->itemDescription());
    // The mark stays hidden until the next completion update, as the current count is not read
    // here.
    if (checkmarkObject)
        checkmarkObject->SetActive(false);
}

void OrderMergeableView::SetItemDescriptionDisplay(const ItemDescription* itemDescription) {
    if (itemDescriptionDisplay && itemDescription)
        itemDescriptionDisplay->SetObjectToConsume(itemDescription);
}

void OrderMergeableView::RefreshIcon() {
    if (orderMergeable && iconObject)
        if (const ItemDescription* item = orderMergeable->itemDescription())
            item->CreateIcon(*iconObject->transform());
}

void OrderMergeableView::OnCompletionUpdated(OrderMergeable& mergeable) {
    if (checkmarkObject)
        checkmarkObject->SetActive(mergeable.availableCount >= id);
}

void OrderMergeableView::OnDestroy() {
    Unsubscribe();
}

void OrderMergeableView::Unsubscribe() {
    if (orderMergeable && subscription_)
        orderMergeable->CompletionUpdatedEvent.Remove(subscription_);
    // Zeroing the id lets the destructor repeat OnDestroy's call without effect.
    subscription_ = 0;
}
