/*
 * Turns each pair of the table into an entry holding a use count and a newly made cash price, sets
 * the reset window, and registers the finished description.
 */
#include "state/scaledcosts/testing/CashScale.h"

#include <memory>

#include "state/costs/CashCostDescription.h"

ScaledCostItemDescription& AddCashScale(TestItemDescriptions& descriptions,
                                        const std::vector<std::pair<int, int>>& table, int window) {
    auto description = std::make_shared<ScaledCostItemDescription>();
    description->id = 10002;
    description->name = "OilRefillPrice";
    for (const auto& [uses, cash] : table) {
        ScaledCostItemDescription::Entry entry;
        entry.uses = uses;
        entry.cost = std::make_shared<CashCostDescription>(cash);
        // Rows keep the caller's order: {{0, 10}, {1, 20}} gives 10 cash from use 0, then 20 from
        // use 1.
        description->scale.push_back(entry);
    }
    description->resetTimeFrame.duration = window;
    return descriptions.Add(description);
}
