/*
 * Writes the count of the bound item's stack to a label and rewrites it on each count event.
 * Rebinding, destruction and the destructor all go through StopListening, which clears the stack
 * pointer so that repeated calls do nothing. It unsubscribes before releasing the item, which may
 * be the stack's last owner.
 */
#include "board/views/StackableComponentDisplay.h"

#include "engine/ui/Text.h"

StackableComponentDisplay::~StackableComponentDisplay() {
    StopListening();
}

void StackableComponentDisplay::SetAmountString(const std::string& text) {
    if (engine::TextGraphic* label = amountText.Get())
        label->SetText(text);
}

void StackableComponentDisplay::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    StopListening();
    ItemComponentConsumer::SetObjectToConsume(item);
    if (!hasItemComponent())
        return;
    shown_ = itemComponent();
    shownItem_ = std::move(item);
    shown_->CountUpdatedEvent.Add(this, &StackableComponentDisplay::Refresh);
    Refresh();
}

void StackableComponentDisplay::Refresh() {
    if (shown_)
        SetAmountString(std::to_string(shown_->count()));
}

void StackableComponentDisplay::OnDestroy() {
    StopListening();
}

void StackableComponentDisplay::StopListening() {
    if (shown_)
        shown_->CountUpdatedEvent.Remove(this, &StackableComponentDisplay::Refresh);
    shown_ = nullptr;
    shownItem_ = nullptr;
}
