#include "state/board_api/BoardComponentDescriptions.h"

std::shared_ptr<ItemComponent> RechargeableComponentDescription::CreateItemComponent() const {
    return std::make_shared<RechargeableComponent>(this);
}
std::shared_ptr<ItemComponent> MergeableItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<MergeableItemComponent>(this);
}
std::shared_ptr<ItemComponent> ConsumableItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<ConsumableItemComponent>(this);
}
std::shared_ptr<ItemComponent> SelectableItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<SelectableItemComponent>(this);
}
std::shared_ptr<ItemComponent> MixerItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<MixerItemComponent>(this);
}
std::shared_ptr<ItemComponent> AutoGeneratorItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<AutoGeneratorItemComponent>(this);
}
std::shared_ptr<ItemComponent> TapGeneratorItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<TapGeneratorItemComponent>(this);
}

int MergeableFamilyItemDescription::GetMergeableItemLevel(const ItemDescription* itemDescription) const {
    if (!itemDescription)
        return 0;
    for (std::size_t i = 0; i < siblingItems.size(); ++i) {
        const DescriptionRef<ItemDescription>& sibling = siblingItems[i];
        // A member named by id is known by its id before it is looked up.
        const bool same =
            itemDescription->id != 0 ? sibling.id() == itemDescription->id : sibling.get() == itemDescription;
        if (same)
            return static_cast<int>(i) + 1;
    }
    return 0;
}
