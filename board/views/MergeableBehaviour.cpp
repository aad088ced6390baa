#include "board/views/MergeableBehaviour.h"

#include "board/model/Slot.h"
#include "board/views/SlotDisplay.h"

Slot* MergeableBehaviour::slot() const {
    return slotDisplay ? slotDisplay->slot : nullptr;
}

bool MergeableBehaviour::IsSlotAvailableToMerge(int itemToMergeId, bool isOrigin) const {
    const Slot* own = slot();
    if (!enabled() || !hasItemComponent || !own || own->isEmpty() || own->isHidden)
        return false;
    if (isOrigin)
        return !own->isLocked();
    return itemComponent->IsMergeable(itemToMergeId);
}

void ItemMergeableVisibility::SetObjectToConsume(const std::shared_ptr<BaseItem>& item) {
    SlotItemComponentConsumer::SetObjectToConsume(item);
    const bool mergeable = hasItemComponent && itemComponent->IsMergeable(itemDescriptionId);
    visible = mergeable != hideIfMergeable;
}

void MergeableMaxedOutDisplay::SetObjectToConsume(const std::shared_ptr<BaseItem>& item) {
    SlotItemComponentConsumer::SetObjectToConsume(item);
    if (hasItemComponent)
        graphicEnabled = itemComponent->GetNextLevelId() == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
}
