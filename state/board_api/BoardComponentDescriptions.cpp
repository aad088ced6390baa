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
