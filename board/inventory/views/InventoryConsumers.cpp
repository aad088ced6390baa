/*
 * Keeps inventory views in step with the inventory they show. The base class subscribes to the
 * inventory's events and drops the subscriptions when the inventory is replaced or the view is
 * destroyed. On top of it, a counter prints the stored count and the capacity, and a preview shows
 * one stored item at a time. The preview's currentIndex is a place index that both stepping and
 * the removal handler start from.
 */
#include "board/inventory/views/InventoryConsumers.h"

#include "engine/ui/Text.h"
#include "foundation/util/TextFormat.h"
#include "state/items/ItemIdConstants.h"
#include "ui/items/ItemDisplay.h"

// --- the consumer base ---

InventoryConsumer::~InventoryConsumer() {
    // No virtual call while destroying: every subscription is this consumer's own.
    if (objectToConsume_) {
        // The inventory is shared and can outlive this consumer; a handler left behind would call
        // into a destroyed object.
        objectToConsume_->ItemAdded.RemoveOwner(this);
        objectToConsume_->ItemRemoved.RemoveOwner(this);
        objectToConsume_->InventoryCapacityChanged.RemoveOwner(this);
    }
}

void InventoryConsumer::SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) {
    // Has to come before the assignment, because the handlers are removed from whatever
    // objectToConsume_ points to. Passing null just detaches.
    StopListening();
    objectToConsume_ = std::move(inventory);
    if (objectToConsume_)
        ListenToInventory();
}

void InventoryConsumer::OnDestroy() {
    StopListening();
}

void InventoryConsumer::StopListening() {
    // The listening methods follow the pointer unchecked, so they are to be called only while an
    // inventory is set.
    if (objectToConsume_)
        StopListeningToInventory();
}

void InventoryConsumer::ListenToAddAndRemove() {
    // The trailing this marks the owner, by which RemoveOwner later finds the handler.
    objectToConsume_->ItemAdded.Add(
        [this](const std::shared_ptr<BaseItem>& item, int index) { OnItemAdded(item, index); }, this);
    objectToConsume_->ItemRemoved.Add(
        [this](const std::shared_ptr<BaseItem>& item, int index) { OnItemRemoved(item, index); }, this);
}

void InventoryConsumer::StopListeningToAddAndRemove() {
    objectToConsume_->ItemAdded.RemoveOwner(this);
    objectToConsume_->ItemRemoved.RemoveOwner(this);
}

// --- the counter ---

void InventoryCount::SetCountText(const std::string& text) {
    if (engine::TextGraphic* label = textCounter.Get())
        label->SetText(text);
}

void InventoryCount::SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) {
    InventoryConsumer::SetObjectToConsume(std::move(inventory));
    Refresh();
}

void InventoryCount::Refresh() {
    const auto& inventory = objectToConsume();
    std::string text;
    // The format receives the count first and the capacity second. Without an inventory, or when
    // formatting fails, the label keeps its old text.
    if (inventory && TextFormat::TryFormat(
                         format, {FormatArg(inventory->Count()), FormatArg(inventory->capacity())}, text))
        SetCountText(text);
}

// --- the preview ---

namespace {

// An empty place holds a placeholder item, so testing for null is not enough; its description id
// tells it apart.
bool IsStored(const std::shared_ptr<BaseItem>& item) {
    return item && item->itemDescription() &&
           item->itemDescription()->Id() != ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
}

}  // namespace

int InventoryItemShower::amountOfItemsInInventory() const {
    return objectToConsume() ? objectToConsume()->Count() : 0;
}

void InventoryItemShower::SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) {
    InventoryConsumer::SetObjectToConsume(std::move(inventory));
    if (amountOfItemsInInventory() == 0)
        return;
    const auto items = objectToConsume()->inventoryItems();
    // Walks from the end, so the preview opens on the last stored item: with A1, A2 and an empty
    // place it shows index 1.
    for (int index = static_cast<int>(items.size()) - 1; index >= 0; --index)
        if (IsStored(items[static_cast<std::size_t>(index)])) {
            ShowInventoryItem(index);
            return;
        }
}

void InventoryItemShower::ShowInventoryItem(int index) {
    // Recorded before the display is checked, so stepping continues from here even when nothing
    // can be drawn.
    currentIndex = index;
    ItemDisplay* display = itemDisplay.Get();
    if (!display || !objectToConsume())
        return;
    if (display->isInitialized())
        display->Unset();
    display->gameObject()->SetActive(true);
    const auto items = objectToConsume()->inventoryItems();
    if (index >= 0 && index < static_cast<int>(items.size()))
        display->SetObjectToConsume(items[static_cast<std::size_t>(index)]);
}

void InventoryItemShower::ShowFirstStoredOf(int step, int firstK, int lastK) {
    if (!objectToConsume())
        return;
    const auto items = objectToConsume()->inventoryItems();
    const int places = static_cast<int>(items.size());
    if (places == 0)
        return;
    // The fallback is the current place, which stays chosen if no stored item is met.
    std::shared_ptr<BaseItem> chosen =
        items[static_cast<std::size_t>(((currentIndex % places) + places) % places)];
    // Both ends are included, hence the stop at lastK + step. Backwards with 4 places, k runs 3,
    // 2, 1, 0 and ends at -1; from place 1 that visits places 0, 3, 2 and 1.
    for (int k = firstK; k != lastK + step; k += step) {
        const auto& candidate = items[static_cast<std::size_t>((currentIndex + k) % places)];
        if (IsStored(candidate)) {
            chosen = candidate;
            break;
        }
    }
    // The first place of the chosen item (the first empty place for the placeholder).
    for (int index = 0; index < places; ++index)
        if (items[static_cast<std::size_t>(index)]->uid() == chosen->uid()) {
            ShowInventoryItem(index);
            return;
        }
}

void InventoryItemShower::ShowNext() {
    const int places = objectToConsume() ? objectToConsume()->capacity() : 0;
    // From place 3 of 4, k = 1 gives (3 + 1) % 4 = 0, so it wraps round. The last k is the current
    // place itself, so a lone item stays shown.
    ShowFirstStoredOf(1, 1, places);
}

void InventoryItemShower::ShowPrev() {
    const int places = objectToConsume() ? objectToConsume()->capacity() : 0;
    // Going back one is done by adding places - 1, since % in C++ gives a negative result for a
    // negative index.
    ShowFirstStoredOf(-1, places - 1, 0);
}

void InventoryItemShower::OnItemAdded(const std::shared_ptr<BaseItem>&, int index) {
    ShowInventoryItem(index);
}

void InventoryItemShower::OnItemRemoved(const std::shared_ptr<BaseItem>&, int index) {
    // Removing an item from another place leaves the shown one as it is.
    if (index != currentIndex)
        return;
    if (amountOfItemsInInventory() > 0) {
        // With three places and the item at place 1 removed, k = 2 gives (1 + 2) % 3 = 0, so the
        // item before it is shown if that place is filled.
        ShowPrev();
        return;
    }
    // Nothing is left to show. The next added item activates the display again through
    // ShowInventoryItem.
    if (ItemDisplay* display = itemDisplay.Get())
        display->gameObject()->SetActive(false);
    currentIndex = 0;
}
