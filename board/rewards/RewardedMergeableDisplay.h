#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "ui/displays/GenericDisplay.h"

class CountLabel;
class ItemDescriptionDisplay;
class RewardedMergeable;

// One kind of rewarded item waiting for a board: its item and how many wait.
class RewardedMergeableDisplay
    : public engine::Cloneable<RewardedMergeableDisplay, GenericDisplay<std::shared_ptr<RewardedMergeable>>> {
  public:
    RewardedMergeableDisplay() = default;
    RewardedMergeableDisplay(const RewardedMergeableDisplay& other);

    engine::Ref<ItemDescriptionDisplay> itemDescriptionDisplay;
    engine::Ref<CountLabel> countLabel;

    void SetObjectToConsume(std::shared_ptr<RewardedMergeable> rewardedMergeable) override;
    void RemapReferences(const engine::CloneMap& map) override;
};
