#pragma once

#include <string>
#include <vector>

#include "foundation/json/JsonValue.h"
#include "services/analytics/gameplay/GameplayAction.h"

class GameplayAnalyticsObserver;
class ItemDescription;
class Slot;
namespace Halvorn::Time {
class IGameDateTime;
}

// One move of a board session with the board's state right after it.
class GameplayMovesTakenEntry {
  public:
    int moveNumber = 0;
    std::string action;
    double actionTimestamp = 0;
    int emptyTiles = 0;
    int unlockableTiles = 0;
    int availableMerges = 0;
    std::string availableActions;
    std::string coolDownTimeLeft;
    // Null when the move names no item.
    std::optional<std::string> itemId;
    std::string itemName;
    std::string itemLevel;
    // The slot's position when the move names exactly one slot and at least one item; -1 otherwise.
    int row = -1;
    int column = -1;

    // The keys in their wire order.
    Halvorn::MiniJSON::JsonObject ToMap() const;
};

// The log of every move of a board session, numbered from 0; it has no size limit.
class GameplayMovesTakenParam {
  public:
    explicit GameplayMovesTakenParam(Halvorn::Time::IGameDateTime* gameDateTime)
        : gameDateTime(gameDateTime) {}

    void AddEntry(GameplayAction action, const GameplayAnalyticsObserver& observer,
                  const ItemDescription* itemDescription, const Slot* slot);
    void AddEntry(GameplayAction action, const GameplayAnalyticsObserver& observer,
                  const std::vector<const ItemDescription*>& itemDescriptions,
                  const std::vector<const Slot*>& slots);
    Halvorn::MiniJSON::JsonArray ToList() const;

    std::vector<GameplayMovesTakenEntry> entries;
    Halvorn::Time::IGameDateTime* gameDateTime;
};
