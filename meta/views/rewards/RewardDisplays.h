#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/displays/GenericDisplay.h"
#include "ui/displays/ListDisplay.h"

class ItemDescriptionDisplay;
class Reward;
class RewardDescription;

namespace engine {
class TextGraphic;
class Transform;
}  // namespace engine

// The displays of rewards that screens list: a list, one rolled reward, one
// reward of balance data.

using RewardPtr = std::shared_ptr<Reward>;

// One element display per reward.
class RewardListDisplay : public engine::Cloneable<RewardListDisplay, ListDisplay<RewardPtr>> {};

// A rolled reward: its item and how many. A reward without an item (order
// capacity) or whose item has no icon hides its display.
class RewardDisplay : public engine::Cloneable<RewardDisplay, GenericDisplay<RewardPtr>> {
  public:
    RewardDisplay() = default;
    RewardDisplay(const RewardDisplay& other);

    engine::Ref<ItemDescriptionDisplay> itemDescriptionDisplay;
    engine::Ref<engine::TextGraphic> countText;

    void SetObjectToConsume(RewardPtr reward) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

// A reward of balance data: its icon and name, and the count it pays where the template has a
// label for it (the least a range pays); a counted row whose reward names no item is hidden.
class RewardDescriptionDisplay
    : public engine::Cloneable<RewardDescriptionDisplay, GenericDisplay<const RewardDescription*>> {
  public:
    RewardDescriptionDisplay() = default;
    RewardDescriptionDisplay(const RewardDescriptionDisplay& other);

    engine::Ref<engine::Transform> iconContainer;
    engine::Ref<engine::TextGraphic> nameLabel;
    engine::Ref<engine::TextGraphic> countText;

    void SetObjectToConsume(const RewardDescription* description) override;
    void RemapReferences(const engine::CloneMap& map) override;
};
