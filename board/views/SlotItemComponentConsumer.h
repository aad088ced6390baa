#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemIdConstants.h"

// A behaviour on a board item's view that works with one component of the item: binding an item
// keeps it and its first component of type T, and the behaviour is enabled exactly when the
// item has one.
template <class T>
class SlotItemComponentConsumer : public engine::Component {
  public:
    std::shared_ptr<BaseItem> objectToConsume;
    int itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    T* itemComponent = nullptr;
    bool hasItemComponent = false;

    virtual void SetObjectToConsume(const std::shared_ptr<BaseItem>& item) {
        objectToConsume = item;
        itemDescriptionId = item && item->itemDescription() ? item->itemDescription()->Id()
                                                            : ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
        itemComponent = item ? item->FindComponent<T>() : nullptr;
        hasItemComponent = itemComponent != nullptr;
        SetEnabled(hasItemComponent);
    }
};
