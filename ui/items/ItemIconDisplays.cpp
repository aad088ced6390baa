/*
 * Three description consumers that show an icon, a description text and a merge family. They run
 * the consumer base first, because the description and component they read afterwards come from
 * it. The icon display hides its own object when there is nothing to show, the text display
 * restores the label's earlier text, and the family display leaves the making of views to a group
 * display.
 */
#include "ui/items/ItemIconDisplays.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/assets/ui/AsyncOperationActionBehaviour.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"

void SpriteItemComponentDescriptionDisplay::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    TryCreateIcon();
}

void SpriteItemComponentDescriptionDisplay::TryCreateIcon() {
    const ItemDescription* shown = objectToConsume();
    // Searched by the general icon type, not by the sprite component that the base class is bound
    // to.
    const IconComponentDescription* icon =
        shown ? shown->FindComponentDescription<IconComponentDescription>() : nullptr;
    if (!icon) {
        gameObject()->SetActive(false);
        return;
    }
    icon->CreateIcon(*transform());
    gameObject()->SetActive(true);
}

void SpriteItemComponentDescriptionDisplay::Unset() {
    gameObject()->SetActive(false);
    itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    // The image lets go of the sprite before the behaviour tied to its loading is destroyed.
    if (auto* image = gameObject()->GetComponent<engine::Image>())
        image->SetSprite(nullptr);
    if (auto* release =
            gameObject()->GetComponent<Halvorn::AssetManagement::UI::AsyncOperationActionBehaviour>())
        engine::Destroy(release);
}

void TextDescriptionItemDescriptionDisplay::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    if (hasItemComponent()) {
        // Only the label's own text from before the first description is kept to go back to.
        if (!initialStringSet) {
            initialStringSet = true;
            initialString = descriptionString();
        }
        RefreshDescription();
    } else if (initialStringSet) {
        SetDescriptionString(initialString.value_or(std::string()));
        // The next description captures the label afresh. With "Info" in the label, descriptions A
        // and B keep "Info" as the initial text, and an item without one brings it back.
        initialStringSet = false;
        initialString.reset();
    }
}

void TextDescriptionItemDescriptionDisplay::RefreshDescription() {
    if (const TextDescriptionComponentDescription* text = itemComponentDescription())
        SetDescriptionString(text->description);
}

std::string TextDescriptionItemDescriptionDisplay::descriptionString() const {
    const engine::TextGraphic* label = itemDescriptionText.Get();
    return label ? label->text() : std::string();
}

void TextDescriptionItemDescriptionDisplay::SetDescriptionString(const std::string& text) {
    if (engine::TextGraphic* label = itemDescriptionText.Get())
        label->SetText(text);
}

void FamilyIconsDisplay::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    ItemDescriptionGroupDisplay* group = itemGroupDisplay.Get();
    if (!hasItemComponent() || !group)
        return;
    // The views of an earlier family go first, so the widget shows only this item's family.
    group->DestroyItemViews();
    const MergeableFamilyItemDescription* family = itemComponentDescription()->familyItem.get();
    // Tested after the old views were destroyed, so an item without a real family leaves the group
    // empty.
    if (!family || family->id == ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID)
        return;
    std::vector<const ItemDescription*> members;
    // Siblings that resolve to null are skipped; the rest keep the family's order.
    for (const auto& sibling : family->siblingItems)
        if (const ItemDescription* member = sibling.get())
            members.push_back(member);
    group->SetItemViews(members);
    // Comes after the views are made, since the group looks for the description among its existing
    // displays.
    group->SetSelectionImage(objectToConsume());
}

void FamilyIconsDisplay::RemapReferences(const engine::CloneMap& map) {
    itemGroupDisplay = map.Map(itemGroupDisplay.Get());
}
