/*
 * Draws weighted random rewards from a bag that refills itself, and converts the draw counts to
 * and from save records. The live state is a count per drawn entry id; what is left is worked out
 * from the description's weights at each call. Resetting is lazy: a draw first checks whether the
 * bag is finished, clears the counts if so, and then picks and counts, so a finished bag keeps its
 * counts until the next draw.
 */
#include "state/meta_api/BucketRewards.h"

#include "foundation/util/Exceptions.h"
#include "foundation/util/RandomUtils.h"

std::shared_ptr<BaseItem> BucketRewardsItemDescription::CreateItem() const {
    return std::make_shared<BucketRewardsItem>(this);
}

const BucketRewardsEntryDescription* BucketRewardsItemDescription::GetRewardsEntryById(int id) const {
    for (const auto& entry : rewardsEntries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

std::vector<const BucketRewardsEntryDescription*> BucketRewardsItem::EntriesLeft() const {
    std::vector<const BucketRewardsEntryDescription*> left;
    const BucketRewardsItemDescription* description = itemDescription();
    if (!description)
        return left;
    for (const auto& entry : description->rewardsEntries) {
        auto drawn = rewardsEntries.find(entry.id);
        // With weight 3, an entry stays in the bag at counts 0, 1 and 2 and leaves it at 3.
        if (drawn == rewardsEntries.end() || drawn->second.count < entry.weight())
            left.push_back(&entry);
    }
    return left;
}

bool BucketRewardsItem::ShouldReset() const {
    if (IsEmpty())
        return true;
    int drawn = 0;
    for (const auto& [id, entry] : rewardsEntries) drawn += entry.count;
    const BucketRewardsItemDescription* description = itemDescription();
    // Draws are summed over all entries: with weights 3 and 2 and a reset count of 4, counts of 3
    // and 1 end the bag although one draw is left.
    return description && drawn >= description->resetCount;
}

const BucketRewardsEntryDescription* BucketRewardsItem::PickNextRewardsEntry() {
    if (ShouldReset())
        Reset();
    const BucketRewardsEntryDescription* picked = RandomUtils::PickRandomWeightable(EntriesLeft());
    // Nothing was counted since the check above, so the repeated check in LootRewardsEntry cannot
    // discard a draw that the first one kept.
    if (picked)
        LootRewardsEntry(picked->id);
    return picked;
}

void BucketRewardsItem::LootRewardsEntry(int id) {
    if (ShouldReset())
        Reset();
    auto found = rewardsEntries.find(id);
    if (found == rewardsEntries.end()) {
        const BucketRewardsItemDescription* description = itemDescription();
        const BucketRewardsEntryDescription* entry =
            description ? description->GetRewardsEntryById(id) : nullptr;
        // An unknown id is not counted, but a reset that was due has already happened by this
        // point.
        if (!entry)
            return;
        found = rewardsEntries.emplace(id, BucketRewardsEntry(entry)).first;
    }
    // An entry already used up keeps its count, because LootRewards only counts below the weight.
    found->second.LootRewards();
}

std::map<const BucketRewardsEntryDescription*, int> BucketRewardsItem::GetRewardsEntryCountsLeft() const {
    std::map<const BucketRewardsEntryDescription*, int> left;
    if (const BucketRewardsItemDescription* description = itemDescription())
        for (const auto& entry : description->rewardsEntries) {
            auto drawn = rewardsEntries.find(entry.id);
            left[&entry] = entry.weight() - (drawn == rewardsEntries.end() ? 0 : drawn->second.count);
        }
    return left;
}

std::map<const BucketRewardsEntryDescription*, int> BucketRewardsItem::GetRewardsEntryCountsObtained() const {
    std::map<const BucketRewardsEntryDescription*, int> obtained;
    if (const BucketRewardsItemDescription* description = itemDescription())
        for (const auto& entry : description->rewardsEntries) {
            auto drawn = rewardsEntries.find(entry.id);
            obtained[&entry] = drawn == rewardsEntries.end() ? 0 : drawn->second.count;
        }
    return obtained;
}

std::unique_ptr<ItemNode> BucketRewardsItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<BucketRewardsItemNode>();
    for (const auto& [id, entry] : rewardsEntries) {
        auto entryNode = std::make_shared<BucketRewardEntryNode>();
        entryNode->id = id;
        entryNode->count = entry.count;
        node->rewardEntries.push_back(std::move(entryNode));
    }
    return node;
}

void BucketRewardsItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* bucketNode = dynamic_cast<const BucketRewardsItemNode*>(&node);
    if (!bucketNode)
        throw Halvorn::InvalidCastException("The record of a reward bucket must be a BucketRewardsItemNode.");
    rewardsEntries.clear();
    const BucketRewardsItemDescription* description = itemDescription();
    for (const auto& entryNode : bucketNode->rewardEntries) {
        if (!entryNode)
            continue;
        const BucketRewardsEntryDescription* entry =
            description ? description->GetRewardsEntryById(entryNode->id) : nullptr;
        // Records whose id the description lacks are skipped, so their saved draws do not count
        // towards the reset.
        if (!entry)
            continue;
        BucketRewardsEntry live(entry);
        live.count = entryNode->count;
        // Assignment lets the last record win when an id occurs twice.
        rewardsEntries[entryNode->id] = live;
    }
}
