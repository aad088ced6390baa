/*
 * Moves a view's listening from one slot to the next around the base binding, and fills an item
 * display once, until it is unset. SetId relies on this: it unsets the picture first, so the
 * refresh after it loads the new id.
 */
#include "board/views/BaseSlotDisplay.h"

#include "engine/scene/GameObject.h"
#include "state/costs/BalanceData.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"
#include "ui/items/ItemDescriptionDisplay.h"

void BaseSlotDisplay::SetObjectToConsume(Slot* slot) {
    StopListeningToSlot();
    GenericDisplay::SetObjectToConsume(slot);
    ListenToSlot();
}

void BaseSlotDisplay::UnsetShown(ItemDescriptionDisplay* display) {
    if (display && display->isInitialized())
        display->Unset();
}

void BaseSlotDisplay::SetItemDescriptionDisplay(ItemDescriptionDisplay* display, bool activeDisplay,
                                                int itemId, const ItemDescription*& itemDescription) {
    if (!display)
        return;
    if (!activeDisplay) {
        display->gameObject()->SetActive(false);
        return;
    }
    // A filled display keeps its picture whatever itemId says; an unfilled one with the empty id
    // is hidden.
    if (itemId == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID || display->isInitialized()) {
        display->gameObject()->SetActive(display->isInitialized());
        return;
    }
    itemDescription = FindBalanceData<ItemDescription>(itemId);
    display->SetObjectToConsume(itemDescription);
    display->gameObject()->SetActive(true);
}
