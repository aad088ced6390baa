#pragma once

#include <memory>
#include <vector>

#include "state/meta_api/Reward.h"

// A count of a resource (coins, energy, experience, any stackable or plain item) given to the
// player.
class ResourceReward : public Reward {
    OSTREL_REWARD_CLASS(ResourceReward)

    ResourceReward() = default;
    ResourceReward(const ItemDescription* resourceItemDescription, int count)
        : Reward(resourceItemDescription, count) {}

    const ItemDescription* resourceItemDescription() const { return itemDescription; }

    // The player's AddItem with the limit ignored; the items touched.
    std::optional<Items> Apply(LocalUser& user) override;
    void Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) override;

    // New items owned by no one: one whose stack holds `count` when the resource is stackable,
    // else `count` separate items.
    Items CreateItems() const;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Fails with Halvorn::InvalidCastException for another record kind.
    void FromNode(const Halvorn::Serialization::INode& node) override;
};
