#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "state/items/components/ItemValueComponentDescription.h"
#include "ui/items/ItemConsumers.h"

// Shows what selling the item pays, or a text of its own for items worth nothing.
class ItemValueAmountDisplay
    : public engine::Cloneable<ItemValueAmountDisplay,
                               ItemComponentDescriptionConsumer<ItemValueComponentDescription>> {
  public:
    // A format with {0} for the amount.
    std::string hasValueDescription;
    // Shown for a value of 0; empty shows the format with 0 and hides the widget.
    std::string hasNoValueDescription;

    void SetObjectToConsume(const ItemDescription* description) override;
    void SetTextAmount(int amount);

    void RemapReferences(const engine::CloneMap& map) override {
        _textComponent = map.Map(_textComponent.Get());
    }

    engine::Ref<engine::TextGraphic> _textComponent;

  private:
    engine::TextGraphic* TextComponent();
};

// Shows its object only for items with a sell value (or, with showIfNoValue,
// only for items without one).
class ItemValueVisibility
    : public engine::Cloneable<ItemValueVisibility,
                               ItemComponentDescriptionConsumer<ItemValueComponentDescription>> {
  public:
    bool showIfNoValue = false;

    void SetObjectToConsume(const ItemDescription* description) override;
    void RefreshVisibility();
};
