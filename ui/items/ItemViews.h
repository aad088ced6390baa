#pragma once

#include <memory>

#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "ui/displays/IUnsetable.h"
#include "ui/displays/ListDisplay.h"
#include "ui/items/ItemConsumers.h"
#include "ui/views/View.h"
#include "ui/views/ViewShower.h"

class ItemDisplay;
class ItemDescriptionDisplay;

// One item description display per description of a list.
class ItemDescriptionListDisplay : public ListDisplay<const ItemDescription*> {};

// A view that shows a live item through its item display.
class ItemView : public View {
  public:
    std::shared_ptr<BaseItem> itemToShow;
    engine::Ref<ItemDisplay> itemDisplay;

    void SetItem(std::shared_ptr<BaseItem> item);
};

// A view that shows an item description through its description display.
class ItemDescriptionView : public View {
  public:
    const ItemDescription* itemDescriptionToShow = nullptr;
    engine::Ref<ItemDescriptionDisplay> itemDescriptionDisplay;

    void SetItemDescription(const ItemDescription* description);
    void SetItemDescription(const BaseItem& item) { SetItemDescription(item.itemDescription()); }
    // Looks the description up in the description database; throws
    // Halvorn::ArgumentException when the id names no item description.
    void SetItemDescription(int id);
};

// Placed under an item description display: opens the item description view
// on the description shown there.
class ItemDescriptionSectionShower : public ViewShower, public IItemDescriptionConsumer, public IUnsetable {
  public:
    const ItemDescription* const& objectToConsume() const override { return objectToConsume_; }
    void SetObjectToConsume(const ItemDescription* description) override { objectToConsume_ = description; }
    void Unset() override { objectToConsume_ = nullptr; }
    // Throws Halvorn::InvalidOperationException for a view that is no ItemDescriptionView.
    void SetView(Halvorn::UI::MenuBase* view) override;

  private:
    const ItemDescription* objectToConsume_ = nullptr;
};
