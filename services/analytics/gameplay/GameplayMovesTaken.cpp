/*
 * Builds the move log of a board session and turns it into JSON. AddEntry reads the board's state
 * from the observer at the moment of the call, joins the details of the items into comma-separated
 * strings and appends one entry; ToList later converts the entries in the order they were added.
 * The board must already reflect the move when AddEntry runs, because an entry's state is not read
 * again.
 */
#include "services/analytics/gameplay/GameplayMovesTaken.h"

#include "board/model/Slot.h"
#include "foundation/time/IGameDateTime.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "state/analytics/AnalyticsUtils.h"
#include "state/items/ItemDescription.h"

using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

JsonObject GameplayMovesTakenEntry::ToMap() const {
    JsonObject map;
    map.AddUnique("moveNumber", JsonValue(static_cast<std::int32_t>(moveNumber)));
    map.AddUnique("action", JsonValue(action));
    map.AddUnique("actionTimestamp", JsonValue(actionTimestamp));
    map.AddUnique("emptyTiles", JsonValue(static_cast<std::int32_t>(emptyTiles)));
    map.AddUnique("unlockableTiles", JsonValue(static_cast<std::int32_t>(unlockableTiles)));
    map.AddUnique("availableMerges", JsonValue(static_cast<std::int32_t>(availableMerges)));
    map.AddUnique("availableActions", JsonValue(availableActions));
    map.AddUnique("coolDownTimeLeft", JsonValue(coolDownTimeLeft));
    // The key is written even without an item, as a JSON null, while the name and level then go
    // out as empty strings.
    map.AddUnique("itemId", itemId ? JsonValue(*itemId) : JsonValue(nullptr));
    map.AddUnique("itemName", JsonValue(itemName));
    map.AddUnique("itemLevel", JsonValue(itemLevel));
    map.AddUnique("row", JsonValue(static_cast<std::int32_t>(row)));
    map.AddUnique("column", JsonValue(static_cast<std::int32_t>(column)));
    return map;
}

void GameplayMovesTakenParam::AddEntry(GameplayAction action, const GameplayAnalyticsObserver& observer,
                                       const ItemDescription* itemDescription, const Slot* slot) {
    // A null description travels on as a list holding one null, which the other overload skips; a
    // null slot becomes an empty list, so row and column stay -1.
    AddEntry(action, observer, std::vector<const ItemDescription*>{itemDescription},
             slot ? std::vector<const Slot*>{slot} : std::vector<const Slot*>{});
}

void GameplayMovesTakenParam::AddEntry(GameplayAction action, const GameplayAnalyticsObserver& observer,
                                       const std::vector<const ItemDescription*>& itemDescriptions,
                                       const std::vector<const Slot*>& slots) {
    GameplayMovesTakenEntry entry;
    // Taken before the entry is appended, so the number equals the entry's index in the log.
    entry.moveNumber = static_cast<int>(entries.size());
    entry.action = std::string(engine::EnumMemberName(action));
    entry.actionTimestamp = gameDateTime ? AnalyticsUtils::GetTimestamp(gameDateTime->NowUtc()) : 0.0;
    entry.emptyTiles = observer.emptyTiles();
    entry.unlockableTiles = observer.unlockableTiles();
    entry.availableMerges = observer.availableMerges();
    entry.availableActions = observer.availableActions();
    entry.coolDownTimeLeft = observer.coolDownTimeLeft();
    std::string ids, names, levels;
    int named = 0;
    for (const ItemDescription* item : itemDescriptions) {
        if (!item)
            continue;
        // Counts only non-null items, so a skipped one leaves no stray comma: ids 7, null, 9 give
        // "7,9". The three strings stay aligned, item by item.
        const char* comma = named++ == 0 ? "" : ",";
        ids += comma + std::to_string(item->id);
        names += comma + item->name;
        // The move log counts an item without a family as level 1.
        const int level = GameplayAnalyticsObserver::LevelAndFamily(item).first;
        levels += comma + std::to_string(level < 0 ? 1 : level);
    }
    if (named > 0) {
        entry.itemId = ids;
        entry.itemName = names;
        entry.itemLevel = levels;
    }
    // A move with two slots has no single position and keeps -1 for both; y is the row and x the
    // column.
    if (slots.size() == 1 && named > 0 && slots.front()) {
        entry.row = slots.front()->position.y;
        entry.column = slots.front()->position.x;
    }
    entries.push_back(std::move(entry));
}

Halvorn::MiniJSON::JsonArray GameplayMovesTakenParam::ToList() const {
    Halvorn::MiniJSON::JsonArray list;
    for (const auto& entry : entries) list.push_back(JsonValue(entry.ToMap()));
    return list;
}
