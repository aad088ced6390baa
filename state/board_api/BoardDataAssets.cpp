#include "state/board_api/BoardDataAssets.h"

#include "foundation/assets/DataAssetRegistry.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/costs/CostDataAssets.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemDataReaders.h"

using namespace ItemDataReaders;

namespace {

bool ReadRechargeable(RechargeableComponentDescription& c, const JsonObject& f, std::string& e) {
    return ReadFloat(f, "rechargeDuration", c.rechargeDuration, e) &&
           ReadCostsDescription(f.Find("refillCosts"), c.refillCosts, e) &&
           ReadBool(f, "rechargeWhenEmpty", c.rechargeWhenEmpty, e) &&
           ReadBool(f, "autoCharge", c.autoCharge, e);
}

bool ReadMergeable(MergeableItemComponentDescription& c, const JsonObject& f, std::string& e) {
    int family = 0;
    if (!ReadInt(f, "familyItem", family, e))
        return false;
    c.familyItem = DescriptionRef<MergeableFamilyItemDescription>::ById(family);
    return true;
}

bool ReadFamily(MergeableFamilyItemDescription& d, const JsonObject& f, std::string& e) {
    std::vector<int> ids;
    if (!ReadItemDescriptionFields(d, f, e) || !ReadInts(f, "siblingItems", ids, e))
        return false;
    for (int id : ids) d.siblingItems.push_back(DescriptionRef<ItemDescription>::ById(id));
    return true;
}

}  // namespace

void RegisterBoardApiDataAssets() {
    using Components = ItemComponentDescriptionRegistry;
    Halvorn::AssetManagement::DataAssetRegistry::Register<MergeableFamilyItemDescription>(
        "MergeableFamilyItemDescription", &ReadFamily);
    Components::Register<RechargeableComponentDescription>("RechargeableComponentDescription",
                                                           &ReadRechargeable);
    Components::Register<MergeableItemComponentDescription>("MergeableItemComponentDescription",
                                                            &ReadMergeable);
    Components::Register<ConsumableItemComponentDescription>("ConsumableItemComponentDescription");
    Components::Register<SelectableItemComponentDescription>("SelectableItemComponentDescription");
    Components::Register<MixerItemComponentDescription>("MixerItemComponentDescription");
    Components::Register<AutoGeneratorItemComponentDescription>("AutoGeneratorItemComponentDescription");
    Components::Register<TapGeneratorItemComponentDescription>("TapGeneratorItemComponentDescription");
}
