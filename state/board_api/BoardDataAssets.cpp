/*
 * Makes the merge family, outcome and component descriptions known to reflection and adds two
 * content rules that look for data the board could not work with. One rule follows a family's
 * links to see that they reach the end family, the other looks at the recharge durations of an
 * item. A rule returns an empty string when it finds nothing wrong and otherwise a message naming
 * the description at fault. Registration adds the rules first and then the types, field by field.
 */
#include "state/board_api/BoardDataAssets.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemIdConstants.h"

namespace {

// Every chain of merge families ends at the empty family 40000: level counting across families
// relies on it.
std::string FamilyChainProblem(
    const Halvorn::Descriptions::Description& description,
    const Halvorn::AssetManagement::Content::ContentCheck::DescriptionLookup& lookup) {
    constexpr int kEnd = ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID;
    const auto* family = dynamic_cast<const MergeableFamilyItemDescription*>(&description);
    // Descriptions of other kinds pass, and the end family itself needs no successor.
    if (!family || family->Id() == kEnd)
        return {};
    // Holds the ids already passed; without it a looping chain would keep this walk going forever.
    // For 40009 -> 40010 -> 40009 the third insert fails and the loop is reported.
    std::set<int> walked;
    const MergeableFamilyItemDescription* current = family;
    while (current->Id() != kEnd) {
        if (!walked.insert(current->Id()).second)
            return "the family chain of " + std::to_string(family->Id()) + " comes back to " +
                   std::to_string(current->Id()) + " and never ends at " + std::to_string(kEnd);
        const int next = current->nextFamily.id();
        if (next == 0)
            return "the family chain of " + std::to_string(family->Id()) + " stops at " +
                   std::to_string(current->Id()) + " without ending at " + std::to_string(kEnd);
        // The cast gives null both for a null lookup result and for a description of another kind,
        // so one test covers both.
        current = dynamic_cast<const MergeableFamilyItemDescription*>(lookup(next));
        if (!current)
            return "the family chain of " + std::to_string(family->Id()) + " names " + std::to_string(next) +
                   ", which is no merge family, and never ends at " + std::to_string(kEnd);
    }
    return {};
}

// A recharge run of a negative or non-finite length could never complete.
std::string RechargeProblem(const Halvorn::Descriptions::Description& description,
                            const Halvorn::AssetManagement::Content::ContentCheck::DescriptionLookup&) {
    const auto* item = dynamic_cast<const ItemDescription*>(&description);
    if (!item)
        return {};
    // The finite test is needed beside the sign test because NaN < 0 is false. A duration of 0
    // passes, and the first bad one ends the search.
    for (const auto* recharge : item->FindComponentDescriptions<RechargeableComponentDescription>())
        if (!std::isfinite(recharge->rechargeDuration) || recharge->rechargeDuration < 0)
            return "the recharge of item " + std::to_string(item->Id()) + " lasts " +
                   std::to_string(recharge->rechargeDuration) + " seconds";
    return {};
}

}  // namespace

void RegisterBoardApiDataAssets() {
    // A local static is initialised once, so calling this function again does not add the rules a
    // second time.
    static const bool ruled = [] {
        Halvorn::AssetManagement::Content::ContentCheck::AddDescriptionRule(&FamilyChainProblem);
        Halvorn::AssetManagement::Content::ContentCheck::AddDescriptionRule(&RechargeProblem);
        return true;
    }();
    (void)ruled;
    // The quoted names are the ones content uses, so renaming a C++ member must leave its string
    // unchanged.
    engine::Reflect<MergeableFamilyItemDescription>("MergeableFamilyItemDescription")
        .Base<ItemDescription>()
        .Field("siblingItems", &MergeableFamilyItemDescription::siblingItems)
        .Field("nextFamily", &MergeableFamilyItemDescription::nextFamily);
    // The element type of the outcomes lists that mergeable and consumable descriptions both
    // register below.
    engine::Reflect<Outcome>("Outcome")
        .Field("items", &Outcome::items)
        .Field("probability", &Outcome::probability);
    engine::Reflect<RechargeableComponentDescription>("RechargeableComponentDescription")
        .Base<ItemComponentDescription>()
        .Field("rechargeDuration", &RechargeableComponentDescription::rechargeDuration)
        .Field("refillCosts", &RechargeableComponentDescription::refillCosts)
        .Field("rechargeWhenEmpty", &RechargeableComponentDescription::rechargeWhenEmpty)
        .Field("autoCharge", &RechargeableComponentDescription::autoCharge);
    // Registering mergeableItemIds does not order it: HasMergeableId still depends on
    // SortMergeableItemIds() running after the list is filled.
    engine::Reflect<MergeableItemComponentDescription>("MergeableItemComponentDescription")
        .Base<ItemComponentDescription>()
        .Field("familyItem", &MergeableItemComponentDescription::familyItem)
        .Field("selfMergeable", &MergeableItemComponentDescription::selfMergeable)
        .Field("mergeableItemIds", &MergeableItemComponentDescription::mergeableItemIds)
        .Field("outcomes", &MergeableItemComponentDescription::outcomes);
    engine::Reflect<ConsumableItemComponentDescription>("ConsumableItemComponentDescription")
        .Base<ItemComponentDescription>()
        .Field("rewards", &ConsumableItemComponentDescription::rewards)
        .Field("outcomes", &ConsumableItemComponentDescription::outcomes);
    engine::Reflect<SelectableItemComponentDescription>("SelectableItemComponentDescription")
        .Base<ItemComponentDescription>();
}
