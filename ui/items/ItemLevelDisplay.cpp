/*
 * Writes a merge level into a label through one shared routine, WriteLevel. SetObjectToConsume
 * calls the virtual RefreshLevel, so a subclass changes just the first format argument.
 */
#include "ui/items/ItemLevelDisplay.h"

#include "engine/scene/GameObject.h"
#include "foundation/util/TextFormat.h"

void ItemLevelDisplay::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    RefreshLevel();
}

void ItemLevelDisplay::RefreshLevel() {
    WriteLevel("level");
}

void ItemLevelDisplay::WriteLevel(const std::string& first) {
    engine::TextGraphic* label = itemLevelText.Get();
    if (!label)
        return;
    // Without the component the old text stays in the label, which the next step hides.
    if (hasItemComponent())
        label->SetText(TextFormat::Format(levelTextFormat, first, GetLevel()));
    label->gameObject()->SetActive(hasItemComponent());
}

int ItemLevelDisplay::GetLevel() const {
    const MergeableItemComponentDescription* merge = itemComponentDescription();
    const MergeableFamilyItemDescription* family = merge ? merge->familyItem.get() : nullptr;
    // A missing component or family gives 0; the second member of a family gives 2.
    return family && hasItemComponent() ? family->GetMergeableItemLevel(objectToConsume()) : 0;
}

void ItemLevelDisplay::RemapReferences(const engine::CloneMap& map) {
    itemLevelText = map.Map(itemLevelText.Get());
}

void ItemNameLevelDisplay::RefreshLevel() {
    WriteLevel(objectToConsume() ? objectToConsume()->name : std::string());
}
