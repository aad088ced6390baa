#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "ui/items/ItemConsumers.h"

// Shows the merge level of an item description ("- level 3 -" with the
// default format), and hides its label for descriptions that do not merge.
class ItemLevelDisplay
    : public engine::Cloneable<ItemLevelDisplay,
                               ItemComponentDescriptionConsumer<MergeableItemComponentDescription>> {
  public:
    engine::Ref<engine::TextGraphic> itemLevelText;
    // {0} is the word, {1} the level.
    std::string levelTextFormat = "- {0} {1} -";

    // The consumer base, then RefreshLevel (also for the same description again).
    void SetObjectToConsume(const ItemDescription* description) override;
    virtual void RefreshLevel();
    // The description's 1-based position in its merge family, 0 when it has none.
    int GetLevel() const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    // Writes the format with the given first argument and shows the label exactly for merging descriptions.
    void WriteLevel(const std::string& first);
};

// The level display that writes the item's name with its level ("- Name 3 -").
class ItemNameLevelDisplay : public engine::Cloneable<ItemNameLevelDisplay, ItemLevelDisplay> {
  public:
    void RefreshLevel() override;
};
