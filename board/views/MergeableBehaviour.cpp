/*
 * Answers merge questions for a slot's item view and switches the marks that depend on
 * mergeability or top level. The marks are recomputed only when an item is handed over.
 */
#include "board/views/MergeableBehaviour.h"

#include "board/model/Slot.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/GameObject.h"

Slot* MergeableBehaviour::slot() const {
    return slotDisplay ? slotDisplay->objectToConsume() : nullptr;
}

bool MergeableBehaviour::IsSlotAvailableToMerge(int itemToMergeId, bool isOrigin) const {
    const Slot* own = slot();
    if (!enabled() || !hasItemComponent() || !own || own->isEmpty() || own->isHidden)
        return false;
    if (isOrigin)
        return !own->isLocked();
    // The lock is not checked for a target, so a locked slot can still accept a matching item.
    return itemComponent()->IsMergeable(itemToMergeId);
}

void ItemMergeableVisibility::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    ItemComponentConsumer::SetObjectToConsume(std::move(item));
    const bool mergeable = hasItemComponent() && itemComponent()->IsMergeable(itemDescriptionId);
    // Active when exactly one of the two is true: a mergeable item is hidden once hideIfMergeable
    // is set.
    gameObject()->SetActive(mergeable != hideIfMergeable);
}

void MergeableMaxedOutDisplay::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    ItemComponentConsumer::SetObjectToConsume(std::move(item));
    if (hasItemComponent())
        graphicEnabled = itemComponent()->isMaxLevel();
}
