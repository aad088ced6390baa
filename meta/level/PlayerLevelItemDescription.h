#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/RewardsDescription.h"

// One level of the player: the XP needed to leave it and what leaving it pays.
class PlayerLevelDescription : public engine::Object {
  public:
    int level = 0;
    int exp = 0;
    RewardsDescription rewards;
};

// The player-level item (its stack count is the XP) with one row per level, in balance-data
// order.
class PlayerLevelItemDescription : public ItemDescription {
  public:
    std::vector<PlayerLevelDescription> levels;

    // The first row of that level, or null.
    const PlayerLevelDescription* GetLevelDescription(int level) const;
    const PlayerLevelDescription* GetNextLevelDescription(int level) const {
        return GetLevelDescription(level + 1);
    }
    // The rows with the lowest and the highest level; null when there are no rows.
    const PlayerLevelDescription* GetMinLevelDescription() const;
    const PlayerLevelDescription* GetMaxLevelDescription() const;

    std::shared_ptr<BaseItem> CreateItem() const override;
};
