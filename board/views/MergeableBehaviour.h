#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "ui/items/ItemConsumers.h"

class Slot;
class SlotDisplay;

// The merge side of an item view inside a slot view: whether the slot may take part in a merge,
// and the event raised when this item was the target of one.
class MergeableBehaviour : public ItemComponentConsumer<MergeableItemComponent> {
  public:
    SlotDisplay* slotDisplay = nullptr;
    engine::Event<> OnMerged;

    Slot* slot() const;
    // The origin (dragged item) must be open; the target must accept the dragged id (a locked
    // target is allowed, the merge unlocks it). Never for a disabled behaviour, an empty or a
    // hidden slot.
    bool IsSlotAvailableToMerge(int itemToMergeId, bool isOrigin) const;
    void Merge() { OnMerged(); }
};

// Shows its object on items that can (or, with hideIfMergeable, cannot) merge with their kind.
class ItemMergeableVisibility : public ItemComponentConsumer<MergeableItemComponent> {
  public:
    bool hideIfMergeable = false;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
};

// Marks an item at the top of its family: the graphic shows only then.
class MergeableMaxedOutDisplay : public ItemComponentConsumer<MergeableItemComponent> {
  public:
    bool graphicEnabled = false;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
};
