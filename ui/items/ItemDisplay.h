#pragma once

#include "engine/core/Object.h"
#include "state/items/BaseItem.h"
#include "ui/displays/GenericItemDisplay.h"

class ItemDescriptionDisplay;

// Shows a live item: hands it to the item consumers below it, then hands its
// description to a nested item description display.
class ItemDisplay : public engine::Cloneable<ItemDisplay, GenericItemDisplay<BaseItem>> {
  public:
    ItemDisplay() = default;
    ItemDisplay(const ItemDisplay& other);

    engine::Ref<ItemDescriptionDisplay> itemDescriptionDisplay;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    // The base search, then the nested description display joins the hand-over.
    void FindItemConsumers() override;
    // The base search, then the nested description display joins the unset.
    void FindUnsetables() override;
    // Unsets the consumers and the nested display; the next initialization adds it again.
    void Unset() override;
    void SetItemDescriptionDisplay();
    void UnsetItemDescriptionDisplay();

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool handsOverDescription_ = false;
    bool unsetsDescription_ = false;
};
