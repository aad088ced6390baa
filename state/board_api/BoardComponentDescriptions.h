#pragma once

// The item component descriptions and components of the board (merging, producing, recharging,
// consuming, selecting), as far as the player model and the balance data need them now: each
// description creates its component, and each component is an ItemComponent that writes no
// record of its own yet. The board's own rules, records and view behaviours extend them.

#include <memory>
#include <optional>
#include <vector>

#include "state/context/DescriptionRef.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemComponent.h"
#include "state/items/ItemComponentDescription.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/outcomes/Outcome.h"

class BaseItem;

// A merge family: its item descriptions in level order (level 1 first). A family names the
// family that continues its level count; the family with id 40000 ends every chain and has no
// members. Level arithmetic may step into 40000 but never beyond it.
class MergeableFamilyItemDescription : public ItemDescription {
  public:
    std::vector<DescriptionRef<ItemDescription>> siblingItems;
    DescriptionRef<MergeableFamilyItemDescription> nextFamily;

    // The 1-based level of a member (its position in siblingItems); 0 when it is not a member.
    int GetMergeableItemLevel(const ItemDescription* itemDescription) const;

    // The empty item (20000) of the held description database.
    static const ItemDescription* emptyItemDescription();

    // Whether the chain from this family has the level (see the walk in the source); levels
    // of 0 or less never exist.
    bool HasLevel(int level, bool includeNextFamily) const;
    bool HasNextLevel(int currentLevel, bool includeNextFamily) const {
        return HasLevel(currentLevel + 1, includeNextFamily);
    }
    // 1 + the position of the id among this family's own items; 0 when it is not one of them.
    int GetMergeableItemLevel(int itemDescriptionId) const;
    int GetMergeableItemLevel(const ItemDescription& description) const;
    int GetMergeableItemLevel(const BaseItem& item) const;
    // The id at a level, 20000 when there is none.
    int GetItemDescriptionId(int level, bool includeNextFamily) const;
    const ItemDescription* GetItemDescription(int level, bool includeNextFamily) const;
    // The id one level up from an id of this family; 20000 for an id outside it.
    int GetNextLevelItemDescriptionId(int itemDescriptionId, bool includeNextFamily) const;
    int GetNextLevelItemDescriptionId(const ItemDescription& description, bool includeNextFamily) const;
    int GetNextLevelItemDescriptionId(const BaseItem& item, bool includeNextFamily) const;
    const ItemDescription* GetNextLevelItemDescription(int itemDescriptionId, bool includeNextFamily) const;
    const ItemDescription* GetNextLevelItemDescription(const ItemDescription& description,
                                                       bool includeNextFamily) const;
    const ItemDescription* GetNextLevelItemDescription(const BaseItem& item, bool includeNextFamily) const;
    bool Contains(const ItemDescription& description) const;

    // Assembling balance data in code.
    void AddSibling(const ItemDescription* description, int level);
    void SetNextFamily(const MergeableFamilyItemDescription* family) { nextFamily = family; }

  private:
    int siblingCount() const { return static_cast<int>(siblingItems.size()); }
    const MergeableFamilyItemDescription* next() const { return nextFamily.get(); }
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

// What makes an item mergeable: its family, which items may be dropped on it to merge and
// the extra drops a merge onto it may roll.
class MergeableItemComponentDescription : public ItemComponentDescription {
  public:
    // The item's merge family.
    DescriptionRef<MergeableFamilyItemDescription> familyItem;
    // Two items of this same description may merge.
    bool selfMergeable = true;
    // Other ids that merge with this item, ascending (searched by halves); none: only its kind.
    std::optional<std::vector<int>> mergeableItemIds;
    std::vector<std::shared_ptr<Outcome>> outcomes;

    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
    bool HasOutcome() const { return !outcomes.empty(); }
    void SetOutcomes(std::vector<std::shared_ptr<Outcome>> newOutcomes) { outcomes = std::move(newOutcomes); }
    // Puts the listed ids in ascending order, so every one of them is found; the reader calls it.
    void SortMergeableItemIds();
};

class ConsumableItemComponentDescription : public ItemComponentDescription {
  public:
    // Resources granted when the item is consumed; may be empty.
    std::vector<ResourceRewardDescription> rewards;
    // Weighted sets of items dropped on the board when the item is consumed; may be empty.
    std::vector<std::shared_ptr<Outcome>> outcomes;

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
// The live side of a mergeable item. Merges never cross into the next family.
class MergeableItemComponent : public ItemComponentOf<MergeableItemComponentDescription> {
  public:
    explicit MergeableItemComponent(const ItemComponentDescription* description);

    // The description has a list of other ids that merge with it.
    bool canBeMergeWithDifferentItem = false;

    int GetLevel() const;
    int GetNextLevelId() const;
    bool isMaxLevel() const;
    bool HasMergeableId(int itemToMergeId) const;
    bool IsMergeable(int itemToMergeId) const;
    // The extra drop of a merge onto this item: rolled once; false and no ids without outcomes.
    bool CreateOutcome(std::vector<int>& items) const;

  private:
    int ownId() const;
};
// A board item the player uses up by tapping it.
class ConsumableItemComponent : public ItemComponentOf<ConsumableItemComponentDescription> {
  public:
    using ItemComponentOf::ItemComponentOf;

    // Rolls the outcomes once: the chosen item ids, or false and none (no outcomes, or a roll
    // that chose nothing).
    bool CreateOutcome(std::vector<int>& items) const;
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
