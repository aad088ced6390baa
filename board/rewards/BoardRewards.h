#pragma once

#include <memory>

#include "board/model/RewardedMergeables.h"
#include "state/meta_api/Reward.h"

class BoardItem;
class BoardItemDescription;
class BoardItemNode;

// The rewards that change one of the player's boards. A board the player does not hold is
// skipped on the live model and on the save record alike, with a logged error, so the two
// never part ways.

// Mergeable items that wait on a board's rewarded list to be placed.
class MergeableReward : public Reward {
    OSTREL_REWARD_CLASS(MergeableReward)

    MergeableReward() = default;
    MergeableReward(const ItemDescription* itemDescription, int count,
                    const BoardItemDescription* boardDescription, RewardType rewardType)
        : Reward(itemDescription, count), boardDescription(boardDescription), rewardType(rewardType) {}

    const BoardItemDescription* boardDescription = nullptr;
    RewardType rewardType = RewardType::task;

    // Adds the items to the board's waiting list and posts MergeableRewardAppliedEventArgs on the
    // running app's event bus (when there is one); answers an empty list.
    std::optional<Items> Apply(LocalUser& user) override;
    // Appends one waiting-list record per applied reward (the live list merges repeats).
    void Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) override;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

// More order places on a board: regular, star or both.
class OrderCapacityReward : public Reward {
    OSTREL_REWARD_CLASS(OrderCapacityReward)

    OrderCapacityReward() = default;
    OrderCapacityReward(int count, int boardId, bool regularOrderCapacity, bool starOrderCapacity)
        : Reward(nullptr, count),
          boardId(boardId),
          regularOrderCapacity(regularOrderCapacity),
          starOrderCapacity(starOrderCapacity) {}

    int boardId = 0;
    bool regularOrderCapacity = false;
    bool starOrderCapacity = false;

    std::optional<Items> Apply(LocalUser& user) override;
    void Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) override;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

// More star orders on a board.
class StarOrderReward : public Reward {
    OSTREL_REWARD_CLASS(StarOrderReward)

    StarOrderReward() = default;
    StarOrderReward(int count, int boardId) : Reward(nullptr, count), boardId(boardId) {}

    int boardId = 0;

    std::optional<Items> Apply(LocalUser& user) override;
    void Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) override;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    void FromNode(const Halvorn::Serialization::INode& node) override;
};
