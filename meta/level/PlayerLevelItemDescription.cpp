/*
 * Looks up level rows by scanning them all, so their order doesn't matter. With levels 3, 1, 2 the
 * lowest is 1 and the highest 3, and the level after 3 is null.
 */
#include "meta/level/PlayerLevelItemDescription.h"

#include "meta/level/PlayerLevelItem.h"

const PlayerLevelDescription* PlayerLevelItemDescription::GetLevelDescription(int level) const {
    for (const auto& row : levels)
        if (row.level == level)
            return &row;
    return nullptr;
}

const PlayerLevelDescription* PlayerLevelItemDescription::GetMinLevelDescription() const {
    const PlayerLevelDescription* lowest = nullptr;
    // The strict comparison keeps the first of several rows that share the lowest level.
    for (const auto& row : levels)
        if (!lowest || row.level < lowest->level)
            lowest = &row;
    return lowest;
}

const PlayerLevelDescription* PlayerLevelItemDescription::GetMaxLevelDescription() const {
    const PlayerLevelDescription* highest = nullptr;
    for (const auto& row : levels)
        if (!highest || row.level > highest->level)
            highest = &row;
    return highest;
}

std::shared_ptr<BaseItem> PlayerLevelItemDescription::CreateItem() const {
    return std::make_shared<PlayerLevelItem>(this);
}
