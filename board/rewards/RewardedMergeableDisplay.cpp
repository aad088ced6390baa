/*
 * Shows one rewarded item by handing its description to the item display and its count to the
 * label. Either reference may be empty, and its half is then skipped.
 */
#include "board/rewards/RewardedMergeableDisplay.h"

#include "board/model/RewardedMergeables.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/labels/CountLabel.h"

RewardedMergeableDisplay::RewardedMergeableDisplay(const RewardedMergeableDisplay& other)
    : Cloneable(other), itemDescriptionDisplay(other.itemDescriptionDisplay), countLabel(other.countLabel) {}

void RewardedMergeableDisplay::RemapReferences(const engine::CloneMap& map) {
    itemDescriptionDisplay = map.Map(itemDescriptionDisplay.Get());
    countLabel = map.Map(countLabel.Get());
}

void RewardedMergeableDisplay::SetObjectToConsume(std::shared_ptr<RewardedMergeable> rewardedMergeable) {
    GenericDisplay::SetObjectToConsume(rewardedMergeable);
    // A null item still reaches the base class, but the two children keep what they last showed.
    if (!rewardedMergeable)
        return;
    if (ItemDescriptionDisplay* display = itemDescriptionDisplay.Get())
        display->SetObjectToConsume(rewardedMergeable->itemDescription);
    if (CountLabel* label = countLabel.Get())
        label->SetCount(rewardedMergeable->count);
}
