/*
 * Applies a counted item reward to the live player or to the save record, builds loose items for
 * it, and stores it as an id and a count. A reward without an item description does nothing when
 * applied and is written with id 0.
 */
#include "state/meta_api/ResourceReward.h"

#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "state/items/BaseItem.h"
#include "state/items/components/StackableComponent.h"
#include "state/meta_api/RewardNodes.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

std::optional<Reward::Items> ResourceReward::Apply(LocalUser& user) {
    if (!itemDescription)
        return Items{};
    return user.AddItem(*itemDescription, count, true);
}

void ResourceReward::Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) {
    if (itemDescription)
        LocalUserNodeExtensions::AddItem(userNode, *itemDescription, uidPool, count);
}

Reward::Items ResourceReward::CreateItems() const {
    Items items;
    if (!itemDescription)
        return items;
    auto first = itemDescription->CreateItem();
    if (!first)
        return items;
    // Tested before the count, so a stackable resource yields one item even for a count of 0.
    if (StackableComponent* stack = first->stackableComponent()) {
        stack->SetCount(count);
        items.push_back(std::move(first));
        return items;
    }
    if (count <= 0)
        return items;
    items.push_back(std::move(first));
    // Starts at 1 because the first item is already in the list: a count of 3 creates two more.
    for (int i = 1; i < count; ++i) items.push_back(itemDescription->CreateItem());
    return items;
}

std::unique_ptr<Halvorn::Serialization::INode> ResourceReward::ToNode() const {
    auto node = std::make_unique<ResourceRewardNode>();
    node->count = count;
    node->id = itemDescription ? itemDescription->Id() : 0;
    return node;
}

void ResourceReward::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* typed = dynamic_cast<const ResourceRewardNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The record of a resource reward must be a ResourceRewardNode.");
    // Assigned only after the type check, so a wrong record leaves the reward unchanged.
    count = typed->count;
    itemDescription = FindBalanceData<ItemDescription>(typed->id);
}
