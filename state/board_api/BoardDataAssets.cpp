#include "state/board_api/BoardDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemDataAssets.h"

void RegisterBoardApiDataAssets() {
    engine::Reflect<MergeableFamilyItemDescription>("MergeableFamilyItemDescription")
        .Base<ItemDescription>()
        .Field("siblingItems", &MergeableFamilyItemDescription::siblingItems)
        .Field("nextFamily", &MergeableFamilyItemDescription::nextFamily);
    engine::Reflect<Outcome>("Outcome")
        .Field("items", &Outcome::items)
        .Field("probability", &Outcome::probability);
    engine::Reflect<RechargeableComponentDescription>("RechargeableComponentDescription")
        .Base<ItemComponentDescription>()
        .Field("rechargeDuration", &RechargeableComponentDescription::rechargeDuration)
        .Field("refillCosts", &RechargeableComponentDescription::refillCosts)
        .Field("rechargeWhenEmpty", &RechargeableComponentDescription::rechargeWhenEmpty)
        .Field("autoCharge", &RechargeableComponentDescription::autoCharge);
    engine::Reflect<MergeableItemComponentDescription>("MergeableItemComponentDescription")
        .Base<ItemComponentDescription>()
        .Field("familyItem", &MergeableItemComponentDescription::familyItem)
        .Field("selfMergeable", &MergeableItemComponentDescription::selfMergeable)
        .Field("mergeableItemIds", &MergeableItemComponentDescription::mergeableItemIds)
        .Field("outcomes", &MergeableItemComponentDescription::outcomes);
    engine::Reflect<ConsumableItemComponentDescription>("ConsumableItemComponentDescription")
        .Base<ItemComponentDescription>();
    engine::Reflect<SelectableItemComponentDescription>("SelectableItemComponentDescription")
        .Base<ItemComponentDescription>();
    engine::Reflect<MixerItemComponentDescription>("MixerItemComponentDescription")
        .Base<ItemComponentDescription>();
    engine::Reflect<AutoGeneratorItemComponentDescription>("AutoGeneratorItemComponentDescription")
        .Base<ItemComponentDescription>();
    engine::Reflect<TapGeneratorItemComponentDescription>("TapGeneratorItemComponentDescription")
        .Base<ItemComponentDescription>();
}
