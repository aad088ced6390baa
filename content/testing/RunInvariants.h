/*
 * Flattens a player's state into sorted text lines, so that two snapshots can be compared as plain
 * vectors. One pass over the user's items writes the lines of each special kind and adds up the
 * held totals on the side; the totals become lines after the pass, and a final sort removes the
 * effect of item order. Nothing in the user is changed.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/inventory/InventoryItem.h"
#include "board/model/BoardItem.h"
#include "meta/level/PlayerLevelItem.h"
#include "meta/orders/OrderItem.h"
#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUser.h"

// What a player has earned at a moment of play, one sorted line per fact, so two moments can be
// compared line by line: every item held (currencies and experience as their units), what each
// board cell and inventory place holds, the unique orders done and the rewards waiting for a
// place, each area's, site's and task's state and the player level. Open orders are listed by
// what they ask for, not by their rewards, which are drawn again at every start.
inline std::vector<std::string> RunInvariants(const LocalUser& user) {
    std::vector<std::string> lines;
    // Filled during the pass and written out only at the end, because items sharing a description
    // are summed: two items of id 12 with counts 3 and 4 give "held 12: 2 item(s), 7 unit(s)".
    std::map<int, std::pair<int, int>> held;  // description id: items, units
    // Items without a description get id 0, so they are totalled together under "held 0" instead
    // of being dropped.
    auto idOf = [](const BaseItem& item) {
        return item.itemDescription() ? item.itemDescription()->Id() : 0;
    };
    for (const auto& item : user.items()) {
        if (!item)
            continue;
        if (const auto* order = dynamic_cast<const OrderItem*>(item.get())) {
            std::vector<std::string> asks;
            for (const auto& mergeable : order->mergeables)
                if (mergeable && mergeable->itemDescription())
                    asks.push_back(std::to_string(mergeable->itemDescription()->Id()) + " x" +
                                   std::to_string(mergeable->requiredCount));
            // Sorted as text, so the same requirements listed in another order give the same line;
            // "12 x1" comes before "7 x2".
            std::sort(asks.begin(), asks.end());
            std::string text = "open order " + std::to_string(idOf(*order)) + " asks";
            for (const auto& ask : asks) text += " " + ask;
            lines.push_back(text);
            // Leaves before the totals below, so open orders never appear in a "held" line.
            continue;
        }
        // A new id starts at zero items and zero units, as the map value-initialises the pair;
        // both names are references into it, so the additions are kept.
        auto& [items, units] = held[idOf(*item)];
        ++items;
        units += item->GetCount();
        // The special kinds below are counted in the totals as well; their branches only add
        // detail lines.
        if (const auto* board = dynamic_cast<const BoardItem*>(item.get())) {
            const std::string name = "board " + std::to_string(idOf(*board));
            // Every slot gets a line, with its locked and hidden marks, so a cell that merely
            // changes its state shows up as a difference too.
            for (const auto& slot : board->board().slots())
                lines.push_back(name + " cell " + std::to_string(slot->position.x) + "," +
                                std::to_string(slot->position.y) + " holds " +
                                std::to_string(slot->itemDescriptionId) +
                                (slot->isLocked() ? " locked" : "") + (slot->isHidden ? " hidden" : ""));
            for (int id : board->completedUniqueOrderIds)
                lines.push_back(name + " unique order " + std::to_string(id) + " done");
            for (const auto& waiting : board->rewardedMergeables().mergeableItems)
                if (waiting && waiting->itemDescription)
                    lines.push_back(name + " reward waiting " +
                                    std::to_string(waiting->itemDescription->Id()) + " x" +
                                    std::to_string(waiting->count));
        } else if (const auto* inventory = dynamic_cast<const InventoryItem*>(item.get())) {
            const auto places = inventory->inventoryItems();
            // Empty places are skipped but still counted by the index, so an item moved from place
            // 0 to place 2 changes its line. The empty item is recognised by identity, not by its
            // id.
            for (std::size_t i = 0; i < places.size(); ++i)
                if (places[i] && places[i] != inventory->emptyItem())
                    lines.push_back("inventory place " + std::to_string(i) + " holds " +
                                    std::to_string(idOf(*places[i])));
        } else if (const auto* area = dynamic_cast<const AreaItem*>(item.get())) {
            const std::string name = "area " + std::to_string(idOf(*area));
            lines.push_back(name + (area->isComplete ? " complete" : " open"));
            for (const auto& site : area->sites)
                if (site && site->description)
                    lines.push_back(name + " site " + std::to_string(site->description->Id()) +
                                    (site->isUnlocked ? " unlocked" : " locked") +
                                    (site->isComplete ? " complete" : ""));
            // Tasks and sites without a description are left out, as there is no id to name them
            // by.
            for (const auto& task : area->tasks)
                if (task && task->description)
                    lines.push_back(name + " task " + std::to_string(task->description->Id()) +
                                    (task->isComplete ? " complete" : " open"));
        } else if (const auto* group = dynamic_cast<const AreaGroupItem*>(item.get())) {
            lines.push_back("area group " + std::to_string(idOf(*group)) +
                            (group->isComplete ? " complete" : " open"));
        } else if (const auto* level = dynamic_cast<const PlayerLevelItem*>(item.get())) {
            lines.push_back("player level " + std::to_string(level->level()) + ", experience " +
                            std::to_string(level->exp()));
        }
    }
    for (const auto& [id, counts] : held)
        lines.push_back("held " + std::to_string(id) + ": " + std::to_string(counts.first) + " item(s), " +
                        std::to_string(counts.second) + " unit(s)");
    // Plain text order, not numeric: "inventory place 10" sorts before "inventory place 2". Equal
    // lines are kept, so two open orders asking for the same things still count as two.
    std::sort(lines.begin(), lines.end());
    return lines;
}
