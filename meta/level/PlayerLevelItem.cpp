/*
 * Keeps the player's level as a pointer to a row of the description, so the description and its
 * rows must stay in place as long as the item does. Saving writes the level number alone, and
 * loading looks the row up again.
 */
#include "meta/level/PlayerLevelItem.h"

#include "foundation/util/Exceptions.h"

PlayerLevelItem::PlayerLevelItem(const PlayerLevelItemDescription* description) : BaseItemOf(description) {
    if (description)
        currentLevel = description->GetMinLevelDescription();
}

float PlayerLevelItem::progressToNextLevel() const {
    if (!currentLevel || currentLevel->exp <= 0)
        return 1.0f;
    // Both sides are cast because integer division would drop the fraction: 50 XP of 200 must give
    // 0.25, and 300 of 200 gives 1.5.
    return static_cast<float>(exp()) / static_cast<float>(currentLevel->exp);
}

const PlayerLevelDescription* PlayerLevelItem::nextLevel() const {
    const auto* description = itemDescription();
    return description && currentLevel ? description->GetNextLevelDescription(currentLevel->level) : nullptr;
}

bool PlayerLevelItem::CanLevelUp() const {
    // At the last level this stays false however much XP is held.
    return currentLevel && exp() >= currentLevel->exp && nextLevel() != nullptr;
}

bool PlayerLevelItem::SetLevel(int level) {
    const auto* description = itemDescription();
    const PlayerLevelDescription* row = description ? description->GetLevelDescription(level) : nullptr;
    if (!row)
        return false;
    currentLevel = row;
    return true;
}

std::unique_ptr<ItemNode> PlayerLevelItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<PlayerLevelItemNode>();
    node->level = level();
    return node;
}

void PlayerLevelItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* typed = dynamic_cast<const PlayerLevelItemNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The node is not a PlayerLevelItemNode.");
    SetLevel(typed->level);
}
