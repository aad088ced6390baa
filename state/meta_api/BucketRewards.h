#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/util/IWeightable.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"
#include "state/meta_api/RewardsDescription.h"

// A reward bucket is a shuffle bag of reward entries: each entry can be drawn `weight` times
// before it is used up, and the bag starts over when it is empty or after `resetCount` draws.

// One entry of the bag: a list of rewards with an id and how often it may be drawn.
class BucketRewardsEntryDescription : public RewardsDescription, public IWeightable {
  public:
    int id = 0;
    int weight_ = 0;

    int weight() const override { return weight_; }
};

class BucketRewardsItemDescription : public ItemDescription {
  public:
    std::vector<BucketRewardsEntryDescription> rewardsEntries;
    int resetCount = 0;

    std::shared_ptr<BaseItem> CreateItem() const override;
    const BucketRewardsEntryDescription* GetRewardsEntryById(int id) const;
};

// How often one entry was drawn since the last reset.
class BucketRewardsEntry : public engine::Object {
  public:
    BucketRewardsEntry() = default;
    explicit BucketRewardsEntry(const BucketRewardsEntryDescription* description)
        : id(description ? description->id : 0), description(description) {}

    int id = 0;
    int count = 0;
    const BucketRewardsEntryDescription* description = nullptr;

    bool IsEmpty() const { return !description || count >= description->weight(); }
    void LootRewards() {
        if (!IsEmpty())
            ++count;
    }
};

class BucketRewardEntryNode : public Halvorn::Serialization::INode {
  public:
    int id = 0;
    int count = 0;
};

class BucketRewardsItemNode : public ItemNode {
  public:
    std::vector<std::shared_ptr<BucketRewardEntryNode>> rewardEntries;
};

// The live bag: the entries drawn at least once since the last reset, by id.
class BucketRewardsItem : public BaseItemOf<BucketRewardsItemDescription> {
  public:
    explicit BucketRewardsItem(const BucketRewardsItemDescription* description) : BaseItemOf(description) {}

    std::map<int, BucketRewardsEntry> rewardsEntries;

    // The entry descriptions not used up, in description order.
    std::vector<const BucketRewardsEntryDescription*> EntriesLeft() const;
    bool IsEmpty() const { return EntriesLeft().empty(); }
    // Empty, or drawn `resetCount` times in all since the last reset.
    bool ShouldReset() const;
    void Reset() { rewardsEntries.clear(); }
    // Draws an entry among those left by its full weight (not its remaining draws) and counts
    // the draw; none when nothing can be drawn.
    const BucketRewardsEntryDescription* PickNextRewardsEntry();
    void LootRewardsEntry(int id);
    std::map<const BucketRewardsEntryDescription*, int> GetRewardsEntryCountsLeft() const;
    std::map<const BucketRewardsEntryDescription*, int> GetRewardsEntryCountsObtained() const;

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};
