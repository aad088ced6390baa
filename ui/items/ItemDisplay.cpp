/*
 * Extends the generic item display with a nested description display. The base class serves the
 * item consumers, and two flags, raised by the searches and dropped in Unset, decide whether the
 * nested display follows along.
 */
#include "ui/items/ItemDisplay.h"

#include "ui/items/ItemDescriptionDisplay.h"

ItemDisplay::ItemDisplay(const ItemDisplay& other)
    : Cloneable(other), itemDescriptionDisplay(other.itemDescriptionDisplay) {}

void ItemDisplay::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    // Read before the base call, which can change the shown uid. The same item set again therefore
    // leaves the nested display untouched.
    const bool shownAlready = itemUid() && item && *itemUid() == item->uid();
    GenericItemDisplay::SetObjectToConsume(item);
    if (!shownAlready && handsOverDescription_)
        SetItemDescriptionDisplay();
}

void ItemDisplay::FindItemConsumers() {
    GenericItemDisplay::FindItemConsumers();
    handsOverDescription_ = true;
}

void ItemDisplay::FindUnsetables() {
    GenericItemDisplay::FindUnsetables();
    unsetsDescription_ = true;
}

void ItemDisplay::Unset() {
    GenericItemDisplay::Unset();
    if (unsetsDescription_)
        UnsetItemDescriptionDisplay();
    // Cleared after use above, so the nested display rejoins only once the searches have run
    // again.
    handsOverDescription_ = false;
    unsetsDescription_ = false;
}

void ItemDisplay::SetItemDescriptionDisplay() {
    const BaseItem* item = objectToConsume().get();
    if (ItemDescriptionDisplay* display = itemDescriptionDisplay.Get())
        display->SetObjectToConsume(item ? item->itemDescription() : nullptr);
}

void ItemDisplay::UnsetItemDescriptionDisplay() {
    if (ItemDescriptionDisplay* display = itemDescriptionDisplay.Get())
        display->Unset();
}

void ItemDisplay::RemapReferences(const engine::CloneMap& map) {
    itemDescriptionDisplay = map.Map(itemDescriptionDisplay.Get());
}
