#pragma once

#include <utility>
#include <vector>

#include "state/scaledcosts/ScaledCostItemDescription.h"
#include "state/testing/TestItemDescriptions.h"

// The oil refill's scaled price (id 10002, "OilRefillPrice") over cash prices,
// added to `descriptions`: each row is the use count from which a price applies
// and that price in cash; the uses reset `window` seconds after the first.
ScaledCostItemDescription& AddCashScale(TestItemDescriptions& descriptions,
                                        const std::vector<std::pair<int, int>>& table, int window = 3600);
