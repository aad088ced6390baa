#pragma once

#include <memory>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/events/IEventArgs.h"
#include "foundation/serialization/INode.h"

class BoardItem;
class ItemDescription;
class Slot;

// Why a mergeable item was given; stored as its value, sent to analytics by name.
OSTREL_NAMED_ENUM(RewardType, int, task, area, order, daily, timedEvents)

static_assert(engine::EnumMemberCount<RewardType>() == 5, "RewardType has 5 members");

class RewardedMergeableNode : public Halvorn::Serialization::INode {
  public:
    RewardedMergeableNode() = default;
    RewardedMergeableNode(int itemId, int count, RewardType type)
        : itemId(itemId), count(count), type(type) {}

    int itemId = 0;
    int count = 0;
    RewardType type = RewardType::task;
};

class RewardedMergeablesNode : public Halvorn::Serialization::INode {
  public:
    std::vector<std::shared_ptr<RewardedMergeableNode>> mergeableRewards;

    std::shared_ptr<RewardedMergeableNode> FindMergeableReward(int itemId) const;
    // One fewer of that item; an entry at 0 leaves the list. False when there is none.
    bool RemoveMergeable(const ItemDescription& itemDescription);
};

// One kind of rewarded item waiting to be placed on a board, and how many wait.
class RewardedMergeable : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    const ItemDescription* itemDescription = nullptr;
    int count = 0;
    RewardType type = RewardType::task;

    std::unique_ptr<RewardedMergeableNode> ToTypedNode() const;
    void FromTypedNode(const RewardedMergeableNode& node);
    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Fails with Halvorn::InvalidCastException for another record kind.
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

// The rewarded items waiting to be placed on one board, first added first.
class RewardedMergeables : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    explicit RewardedMergeables(BoardItem* board) : board(board) {}

    engine::Event<> MergeableAdded;
    std::vector<std::shared_ptr<RewardedMergeable>> mergeableItems;
    BoardItem* board = nullptr;

    // The number of entries (not of waiting items).
    int count() const { return static_cast<int>(mergeableItems.size()); }
    std::shared_ptr<RewardedMergeable> GetNextMergeable() const;
    void AddMergeables(const ItemDescription& itemDescription, int count, RewardType type);
    bool RemoveMergeable(const ItemDescription& itemDescription);
    bool Contains(const ItemDescription& itemDescription) const;
    int GetOrder(const ItemDescription& itemDescription) const;
    std::shared_ptr<RewardedMergeable> FindRewardedMergeable(int itemId) const;

    std::unique_ptr<RewardedMergeablesNode> ToTypedNode() const;
    // Appends the record's entries in order.
    void FromTypedNode(const RewardedMergeablesNode& node);
    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

// Posted when a rewarded mergeable was added to a board's waiting list.
class MergeableRewardAppliedEventArgs : public IEventArgs {
  public:
    MergeableRewardAppliedEventArgs(std::shared_ptr<RewardedMergeable> rewardedMergeable, int order)
        : rewardedMergeable(std::move(rewardedMergeable)), order(order) {}

    std::shared_ptr<RewardedMergeable> rewardedMergeable;
    int order = 0;
};

// Posted when a waiting rewarded mergeable was placed on the board; `order` is the entry's
// index before the placement.
class MergeableRewardAddedToBoardEventArgs : public MergeableRewardAppliedEventArgs {
  public:
    MergeableRewardAddedToBoardEventArgs(std::shared_ptr<RewardedMergeable> rewardedMergeable, Slot* slot,
                                         int order)
        : MergeableRewardAppliedEventArgs(std::move(rewardedMergeable), order), slot(slot) {}

    Slot* slot = nullptr;
    const ItemDescription* itemDescription() const {
        return rewardedMergeable ? rewardedMergeable->itemDescription : nullptr;
    }
};
