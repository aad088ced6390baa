#pragma once

// The item component descriptions and components of the board that the player model and the
// balance data need (merging, recharging, consuming, selecting): each description creates its
// component. The producers live with the board (board/producers); the board's own rules,
// records and view behaviours extend these.

#include <memory>
#include <optional>
#include <vector>

#include "state/appointments/Appointment.h"
#include "state/appointments/AppointmentNode.h"
#include "state/context/DescriptionRef.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemComponent.h"
#include "state/items/ItemComponentDescription.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"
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

// A stack that grows back over time: each completed run of `rechargeDuration` seconds adds the
// component's amount; an instant refill costs `refillCosts`.
class RechargeableComponentDescription : public ItemComponentDescription {
  public:
    // Seconds of one recharge run.
    float rechargeDuration = 0.0f;
    CostsDescription refillCosts;
    // An automatic recharge starts only when the stack is empty.
    bool rechargeWhenEmpty = false;
    // A subtraction starts the recharge automatically.
    bool autoCharge = true;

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

// The live recharge of a stack: its timer and what the next run adds and lasts. Producers set
// both values from their current generation.
class RechargeableComponent : public ItemComponentOf<RechargeableComponentDescription> {
  public:
    explicit RechargeableComponent(const ItemComponentDescription* description);

    std::shared_ptr<Appointment> appointment = std::make_shared<Appointment>();
    int amountToRecharge = 1;
    // Seconds the next run starts with.
    float rechargeDuration = 0.0f;

    // The item's stack is at its maximum.
    bool IsFullyCharged() const;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Takes the timer, the amount and the duration; a running timer's duration becomes
    // rechargeDuration. Fails with Halvorn::InvalidCastException for another record kind.
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

// Save form of a recharge.
class RechargeableComponentNode : public ItemComponentNode {
  public:
    std::shared_ptr<AppointmentNode> appointment;
    int amountToRecharge = 1;
    float rechargeDuration = 0.0f;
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
