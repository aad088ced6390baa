#pragma once

// The item component descriptions and components of the board (merging, producing, recharging,
// consuming, selecting), as far as the player model and the balance data need them now: each
// description creates its component, and each component is an ItemComponent that writes no
// record of its own yet. The board's own rules, records and view behaviours extend them.

#include <memory>

#include "state/context/DescriptionRef.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemComponent.h"
#include "state/items/ItemComponentDescription.h"
#include "state/items/ItemDescription.h"

// A merge family: its item descriptions in level order (level 1 first). The family with id
// 40000 ends a chain of families and has no members.
class MergeableFamilyItemDescription : public ItemDescription {
  public:
    std::vector<DescriptionRef<ItemDescription>> siblingItems;

    // The 1-based level of a member (its position in siblingItems); 0 when it is not a member.
    int GetMergeableItemLevel(const ItemDescription* itemDescription) const;
};

// A stack that refills over time; refilling an empty stack at once costs `refillCosts`.
class RechargeableComponentDescription : public ItemComponentDescription {
  public:
    // Seconds per unit.
    float rechargeDuration = 0.0f;
    CostsDescription refillCosts;
    bool rechargeWhenEmpty = false;
    bool autoCharge = false;

    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class MergeableItemComponentDescription : public ItemComponentDescription {
  public:
    // The item's merge family.
    DescriptionRef<MergeableFamilyItemDescription> familyItem;

    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class ConsumableItemComponentDescription : public ItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class SelectableItemComponentDescription : public ItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

// Base of the producers' component descriptions: data only, no live component.
class ProducerItemComponentDescription : public ItemComponentDescription {};

// Base of the generators' component descriptions: data only, no live component.
class GeneratorItemComponentDescription : public ProducerItemComponentDescription {};

class MixerItemComponentDescription : public ProducerItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class AutoGeneratorItemComponentDescription : public GeneratorItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class TapGeneratorItemComponentDescription : public GeneratorItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class RechargeableComponent : public ItemComponentOf<RechargeableComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;
};
class MergeableItemComponent : public ItemComponentOf<MergeableItemComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;
};
class ConsumableItemComponent : public ItemComponentOf<ConsumableItemComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;
};
class SelectableItemComponent : public ItemComponentOf<SelectableItemComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;
};
class MixerItemComponent : public ItemComponentOf<MixerItemComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;
};
class AutoGeneratorItemComponent : public ItemComponentOf<AutoGeneratorItemComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;
};
class TapGeneratorItemComponent : public ItemComponentOf<TapGeneratorItemComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;
};
