#pragma once

#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "ui/displays/IUnsetable.h"
#include "ui/items/ItemConsumers.h"

class ItemDescriptionGroupDisplay;

// Shows the item's icon on its own object and hides itself for items without one.
class SpriteItemComponentDescriptionDisplay
    : public engine::Cloneable<SpriteItemComponentDescriptionDisplay,
                               ItemComponentDescriptionConsumer<SpriteIconComponentDescription>>,
      public IUnsetable {
  public:
    // The consumer base, then the icon (made again for the same description).
    void SetObjectToConsume(const ItemDescription* description) override;
    void TryCreateIcon();
    // Hides, forgets the description, clears the sprite and lets its load go.
    void Unset() override;
};

// Writes the item's description text into a label; for an item without one,
// the label gets back the text it had before the first description.
class TextDescriptionItemDescriptionDisplay
    : public engine::Cloneable<TextDescriptionItemDescriptionDisplay,
                               ItemComponentDescriptionConsumer<TextDescriptionComponentDescription>> {
  public:
    engine::Ref<engine::TextGraphic> itemDescriptionText;
    bool initialStringSet = false;
    std::optional<std::string> initialString;

    void SetObjectToConsume(const ItemDescription* description) override;
    void RefreshDescription();
    std::string descriptionString() const;
    void SetDescriptionString(const std::string& text);

    void RemapReferences(const engine::CloneMap& map) override {
        itemDescriptionText = map.Map(itemDescriptionText.Get());
    }
};

// Shows the members of the item's merge family in level order, the item itself selected.
class FamilyIconsDisplay
    : public engine::Cloneable<FamilyIconsDisplay,
                               ItemComponentDescriptionConsumer<MergeableItemComponentDescription>> {
  public:
    engine::Ref<ItemDescriptionGroupDisplay> itemGroupDisplay;

    void SetObjectToConsume(const ItemDescription* description) override;

    void RemapReferences(const engine::CloneMap& map) override;
};
