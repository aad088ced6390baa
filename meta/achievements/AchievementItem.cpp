/*
 * Moves achievement progress between the live item, which maps ids to nodes, and the item's save
 * node, which holds them as a list. The nodes are shared between the two, not copied.
 */
#include "meta/achievements/AchievementItem.h"

#include <string>

#include "foundation/util/Exceptions.h"
#include "meta/achievements/Achievement.h"

std::shared_ptr<BaseItem> AchievementItemDescription::CreateItem() const {
    return std::make_shared<AchievementItem>(this);
}

std::shared_ptr<AchievementNode> AchievementItem::GetProgress(
    const AchievementDescription& achievementDescription) const {
    const auto found = progress.find(achievementDescription.Id());
    return found == progress.end() ? nullptr : found->second;
}

std::unique_ptr<ItemNode> AchievementItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<AchievementItemNode>();
    // The map iterates by key, so the list is written in ascending id order.
    for (const auto& [id, achievement] : progress) node->achievements.push_back(achievement);
    return node;
}

void AchievementItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* typed = dynamic_cast<const AchievementItemNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The node is not an AchievementItemNode.");
    for (const auto& achievement : typed->achievements) {
        if (!achievement)
            continue;
        // Nodes are added to what progress already holds, so an id left from an earlier read is
        // refused like a repeat within the node. Entries added before the failure stay.
        if (!progress.emplace(achievement->id, achievement).second)
            throw Halvorn::ArgumentException("An item with the same key has already been added. Key: " +
                                             std::to_string(achievement->id));
    }
}

std::shared_ptr<AchievementNode> AchievementItemNodeExtensions::FindOrCreateAchievementNode(
    AchievementItemNode& achievementItemNode, const Achievement& achievement) {
    // An existing node is returned as it stands, without being updated from the achievement.
    for (const auto& node : achievementItemNode.achievements)
        if (node && node->id == achievement.id())
            return node;
    auto created = achievement.WriteSaveData();
    achievementItemNode.achievements.push_back(created);
    return created;
}
