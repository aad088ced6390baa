#pragma once

// What the player model reads of the player-level item (the item whose stack count is the
// experience): the number of its current level. The player-level item class implements it.
class IPlayerLevelItem {
  public:
    virtual ~IPlayerLevelItem() = default;
    virtual int level() const = 0;
};
