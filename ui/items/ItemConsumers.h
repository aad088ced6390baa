#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"
#include "ui/displays/IConsumer.h"

// The mark of a behaviour that takes a live item.
class IItemConsumer : public IConsumer<std::shared_ptr<BaseItem>> {};
// The mark of a behaviour that takes an item description.
class IItemDescriptionConsumer : public IConsumer<const ItemDescription*> {};

// A behaviour bound to an item that cares about one kind of its components:
// it finds that component and is enabled exactly while the item has one.
template <class TItemComponent>
class ItemComponentConsumer : public engine::Component, public IItemConsumer {
  public:
    ItemComponentConsumer() = default;
    // A copy starts bound to nothing.
    ItemComponentConsumer(const ItemComponentConsumer& other) : Component(other) {}

    const std::shared_ptr<BaseItem>& objectToConsume() const override { return objectToConsume_; }
    int itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    // The item's component of the kind; read it only while hasItemComponent
    // holds (it may still name the component of an earlier item).
    TItemComponent* itemComponent() const { return itemComponent_; }
    bool hasItemComponent() const { return hasItemComponent_; }

    // Subclasses override it and call the base first.
    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override {
        objectToConsume_ = std::move(item);
        const BaseItem* bound = objectToConsume_.get();
        itemDescriptionId = bound && bound->itemDescription() ? bound->itemDescription()->id
                                                              : ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
        TItemComponent* found = bound ? bound->FindComponent<TItemComponent>() : nullptr;
        hasItemComponent_ = found != nullptr;
        if (found)
            itemComponent_ = found;
        SetEnabled(hasItemComponent_);
    }

  private:
    std::shared_ptr<BaseItem> objectToConsume_;
    TItemComponent* itemComponent_ = nullptr;
    bool hasItemComponent_ = false;
};

// A behaviour bound to an item description that cares about one kind of its
// component descriptions: the same description twice changes nothing, and
// the behaviour is enabled exactly while the description has one.
template <class TItemComponentDescription>
class ItemComponentDescriptionConsumer : public engine::Component, public IItemDescriptionConsumer {
  public:
    ItemComponentDescriptionConsumer() { receivesFrameCalls_ = false; }
    // A copy starts bound to nothing.
    ItemComponentDescriptionConsumer(const ItemComponentDescriptionConsumer& other) : Component(other) {
        receivesFrameCalls_ = false;
    }

    const ItemDescription* const& objectToConsume() const override { return objectToConsume_; }
    // 20000 while bound to nothing; subclasses that forget a description in
    // their Unset put it back to 20000.
    int itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    const TItemComponentDescription* itemComponentDescription() const { return itemComponentDescription_; }
    bool hasItemComponent() const { return hasItemComponent_; }

    // Subclasses override it and call the base first.
    void SetObjectToConsume(const ItemDescription* description) override {
        const int id = description ? description->id : ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
        if (id == itemDescriptionId)
            return;
        objectToConsume_ = description;
        itemDescriptionId = id;
        const TItemComponentDescription* found =
            description ? description->FindComponentDescription<TItemComponentDescription>() : nullptr;
        hasItemComponent_ = found != nullptr;
        if (found)
            itemComponentDescription_ = found;
        SetEnabled(hasItemComponent_);
    }

  private:
    const ItemDescription* objectToConsume_ = nullptr;
    const TItemComponentDescription* itemComponentDescription_ = nullptr;
    bool hasItemComponent_ = false;
};
