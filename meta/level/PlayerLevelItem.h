#pragma once

#include "meta/level/PlayerLevelItemDescription.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemNode.h"
#include "state/meta_api/IPlayerLevelItem.h"

// The saved level of the player-level item; its XP is the stack's count.
class PlayerLevelItemNode : public ItemNode {
  public:
    int level = 0;
};

// The player's level and XP. Levelling up is never automatic: the level-up command pays the
// current level's XP and moves one level up.
class PlayerLevelItem : public BaseItemOf<PlayerLevelItemDescription>, public IPlayerLevelItem {
  public:
    // Starts at the lowest row of the description.
    explicit PlayerLevelItem(const PlayerLevelItemDescription* description);

    // The current row; null only for a description without rows (the content check refuses it).
    const PlayerLevelDescription* currentLevel = nullptr;

    int exp() const { return GetCount(); }
    int level() const override { return currentLevel ? currentLevel->level : 0; }
    // exp / currentLevel.exp, not clamped: above 1 when more XP is held than needed. A row that
    // needs no XP reads as full.
    float progressToNextLevel() const override;
    // The row after the current one, or null at the last level.
    const PlayerLevelDescription* nextLevel() const;
    // Enough XP for the current row and a row after it.
    bool CanLevelUp() const;
    // False, changing nothing, when no row has that level.
    bool SetLevel(int level);

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    // A saved level without a row keeps the lowest row. Fails with
    // Halvorn::InvalidCastException for another record kind.
    void ReadSaveDataImpl(const ItemNode& node) override;
};
