#pragma once

#include "board/model/Slot.h"
#include "engine/core/Object.h"
#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"

// Which slots a tutorial step means: by item and by the lock and curtain flags (isLocked is
// the slot's reading, locked or hidden).
class SlotFilter : public engine::Object {
  public:
    DescriptionRef<ItemDescription> itemDescription;
    bool isLocked = false;
    bool isHidden = false;

    bool Match(const Slot& slot) const {
        return slot.itemDescriptionId == itemDescription.id() && slot.isLocked() == isLocked &&
               slot.isHidden == isHidden;
    }
};
