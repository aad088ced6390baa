#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "ui/items/ItemConsumers.h"

// Shows the name of an item description: its asset name, which the label may
// localize (the same name keys the tooltip's title).
class ItemNameDisplay : public engine::Cloneable<ItemNameDisplay>, public IItemDescriptionConsumer {
  public:
    ItemNameDisplay() { receivesFrameCalls_ = false; }
    ItemNameDisplay(const ItemNameDisplay& other) : Cloneable(other), itemNameText(other.itemNameText) {
        receivesFrameCalls_ = false;
    }

    engine::Ref<engine::TextGraphic> itemNameText;

    const ItemDescription* const& objectToConsume() const override { return objectToConsume_; }
    void SetObjectToConsume(const ItemDescription* description) override;
    void RefreshName() { SetNameString(GetName()); }
    virtual std::string GetName() const { return objectToConsume_ ? objectToConsume_->name : std::string(); }
    void SetNameString(const std::string& name);

    void RemapReferences(const engine::CloneMap& map) override { itemNameText = map.Map(itemNameText.Get()); }

  private:
    const ItemDescription* objectToConsume_ = nullptr;
};
