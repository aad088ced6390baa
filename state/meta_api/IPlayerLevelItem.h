#pragma once

// What the player model reads of the player-level item (the item whose stack count is the
// experience): the number of its current level, and the board its progress towards the next
// one. The player-level item class implements it.
class IPlayerLevelItem {
  public:
    virtual ~IPlayerLevelItem() = default;
    virtual int level() const = 0;
    // 0 for a level item that keeps no progress.
    virtual float progressToNextLevel() const { return 0.0f; }
};
