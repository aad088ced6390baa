/*
 * Fills widgets from a rolled reward or from a reward description, passing the object to the base
 * class first. Both displays can be cloned: the copy constructor takes over the widget references,
 * and RemapReferences points them at the clone's own widgets. A reference that is not set just
 * skips its widget.
 */
#include "meta/views/rewards/RewardDisplays.h"

#include <string>
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/meta_api/Reward.h"
#include "state/meta_api/RewardDescription.h"
#include "ui/items/ItemDescriptionDisplay.h"

RewardDisplay::RewardDisplay(const RewardDisplay& other)
    : Cloneable(other), itemDescriptionDisplay(other.itemDescriptionDisplay), countText(other.countText) {}

// After the copy the references still name the source's widgets; without this mapping a clone
// would write into the source's label.
void RewardDisplay::RemapReferences(const engine::CloneMap& map) {
    itemDescriptionDisplay = map.Map(itemDescriptionDisplay.Get());
    countText = map.Map(countText.Get());
}

void RewardDisplay::SetObjectToConsume(RewardPtr reward) {
    GenericDisplay<RewardPtr>::SetObjectToConsume(reward);
    // A null reward, a missing item and an item without an icon all take the same hiding path,
    // before any widget is written.
    const ItemDescription* item = reward ? reward->itemDescription : nullptr;
    if (!item || !item->HasComponentDescription<IconComponentDescription>()) {
        gameObject()->SetActive(false);
        return;
    }
    if (ItemDescriptionDisplay* display = itemDescriptionDisplay.Get())
        display->SetObjectToConsume(item);
    if (engine::TextGraphic* label = countText.Get())
        label->SetText(std::to_string(reward->count));
}

RewardDescriptionDisplay::RewardDescriptionDisplay(const RewardDescriptionDisplay& other)
    : Cloneable(other),
      iconContainer(other.iconContainer),
      nameLabel(other.nameLabel),
      countText(other.countText) {}

void RewardDescriptionDisplay::RemapReferences(const engine::CloneMap& map) {
    iconContainer = map.Map(iconContainer.Get());
    nameLabel = map.Map(nameLabel.Get());
    countText = map.Map(countText.Get());
}

void RewardDescriptionDisplay::SetObjectToConsume(const RewardDescription* description) {
    GenericDisplay<const RewardDescription*>::SetObjectToConsume(description);
    // Unlike in RewardDisplay, null input does not hide the object; the widgets stay as they were.
    if (!description)
        return;
    if (engine::Transform* icons = iconContainer.Get())
        description->CreateIcon(*icons);
    if (engine::TextGraphic* label = nameLabel.Get())
        label->SetText(description->GetName());
    // The hiding rule sits inside the label check, so a template without a count label keeps its
    // row even when the name is empty.
    if (engine::TextGraphic* label = countText.Get()) {
        label->SetText(std::to_string(description->GetCount()));
        // A count says nothing without the item it counts (a reward of the board's order
        // capacity names none and draws no icon): such a row is not shown.
        if (description->GetName().empty())
            gameObject()->SetActive(false);
    }
}
