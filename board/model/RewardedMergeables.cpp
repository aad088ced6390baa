/*
 * Keeps the queue of rewarded items waiting for a place on the board and converts it to and from
 * save records. Adding an item that is already queued raises its count instead of making a second
 * entry. GetNextMergeable looks at the front without taking it, and RemoveMergeable takes one unit
 * and drops the entry at zero. The record class offers a similar lookup and removal on the saved
 * form.
 */
#include "board/model/RewardedMergeables.h"

#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "state/items/ItemDescription.h"

// Returns the stored entry, not a copy, so changes made through the result reach the record.
std::shared_ptr<RewardedMergeableNode> RewardedMergeablesNode::FindMergeableReward(int itemId) const {
    for (const auto& reward : mergeableRewards)
        if (reward && reward->itemId == itemId)
            return reward;
    return nullptr;
}

bool RewardedMergeablesNode::RemoveMergeable(const ItemDescription& itemDescription) {
    for (auto it = mergeableRewards.begin(); it != mergeableRewards.end(); ++it) {
        if (!*it || (*it)->itemId != itemDescription.Id())
            continue;
        // Takes one unit: a count of 2 becomes 1 and the entry stays, while a count of 1 becomes 0
        // and it is erased. Erasing invalidates the iterator, so the loop must end here.
        if (--(*it)->count <= 0)
            mergeableRewards.erase(it);
        return true;
    }
    return false;
}

std::unique_ptr<RewardedMergeableNode> RewardedMergeable::ToTypedNode() const {
    // An entry without a description is written with id 0.
    return std::make_unique<RewardedMergeableNode>(itemDescription ? itemDescription->Id() : 0, count, type);
}

void RewardedMergeable::FromTypedNode(const RewardedMergeableNode& node) {
    // Only the id is saved, so the description is looked up again. The entry points to it without
    // owning it.
    itemDescription = FindBalanceData<ItemDescription>(node.itemId);
    count = node.count;
    type = node.type;
}

std::unique_ptr<Halvorn::Serialization::INode> RewardedMergeable::ToNode() const {
    return ToTypedNode();
}

void RewardedMergeable::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* typed = dynamic_cast<const RewardedMergeableNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException();
    FromTypedNode(*typed);
}

std::shared_ptr<RewardedMergeable> RewardedMergeables::GetNextMergeable() const {
    return mergeableItems.empty() ? nullptr : mergeableItems.front();
}

void RewardedMergeables::AddMergeables(const ItemDescription& itemDescription, int count, RewardType type) {
    // A repeat keeps its place in the queue and the type of its first add: adding 2 and then 3 of
    // an item leaves one entry with count 5.
    std::shared_ptr<RewardedMergeable> entry = FindRewardedMergeable(itemDescription.Id());
    if (!entry) {
        entry = std::make_shared<RewardedMergeable>();
        entry->itemDescription = &itemDescription;
        entry->type = type;
        mergeableItems.push_back(entry);
    }
    entry->count += count;
    // Raised after the count is updated, so listeners see the new total.
    MergeableAdded();
}

bool RewardedMergeables::RemoveMergeable(const ItemDescription& itemDescription) {
    const int index = GetOrder(itemDescription);
    if (index < 0)
        return false;
    // This is a reference into the vector, so it must not be used after the erase below.
    auto& entry = mergeableItems[static_cast<std::size_t>(index)];
    if (--entry->count <= 0)
        mergeableItems.erase(mergeableItems.begin() + index);
    return true;
}

bool RewardedMergeables::Contains(const ItemDescription& itemDescription) const {
    return GetOrder(itemDescription) >= 0;
}

// Gives the place in the queue, 0 being next, or -1 when absent. Entries without a description
// never match.
int RewardedMergeables::GetOrder(const ItemDescription& itemDescription) const {
    for (std::size_t index = 0; index < mergeableItems.size(); ++index)
        if (mergeableItems[index]->itemDescription &&
            mergeableItems[index]->itemDescription->Id() == itemDescription.Id())
            return static_cast<int>(index);
    return -1;
}

std::shared_ptr<RewardedMergeable> RewardedMergeables::FindRewardedMergeable(int itemId) const {
    for (const auto& entry : mergeableItems)
        if (entry->itemDescription && entry->itemDescription->Id() == itemId)
            return entry;
    return nullptr;
}

std::unique_ptr<RewardedMergeablesNode> RewardedMergeables::ToTypedNode() const {
    auto node = std::make_unique<RewardedMergeablesNode>();
    for (const auto& entry : mergeableItems) node->mergeableRewards.push_back(entry->ToTypedNode());
    return node;
}

// The order of the records becomes the queue order, and null records are skipped.
void RewardedMergeables::FromTypedNode(const RewardedMergeablesNode& node) {
    for (const auto& reward : node.mergeableRewards) {
        if (!reward)
            continue;
        auto entry = std::make_shared<RewardedMergeable>();
        entry->FromTypedNode(*reward);
        mergeableItems.push_back(std::move(entry));
    }
}

std::unique_ptr<Halvorn::Serialization::INode> RewardedMergeables::ToNode() const {
    return ToTypedNode();
}

void RewardedMergeables::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* typed = dynamic_cast<const RewardedMergeablesNode*>(&node);
    // The type is checked before anything is read, so a wrong record leaves the queue unchanged.
    if (!typed)
        throw Halvorn::InvalidCastException();
    FromTypedNode(*typed);
}
