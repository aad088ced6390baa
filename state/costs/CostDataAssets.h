#pragma once

#include <string>

#include "foundation/json/JsonValue.h"
#include "state/context/EmbeddedClassRegistry.h"
#include "state/costs/CostDescription.h"

class CostsDescription;

// The cost kinds that balance data may name ("_t"); other subsystems add theirs.
using CostDescriptionRegistry = EmbeddedClassRegistry<CostDescription>;

// Reads a list of costs written as {"costs": [{"_t": ..., ...}, ...]}; an
// absent or null value leaves the list empty. A cost of a kind this build does
// not know fails the read.
bool ReadCostsDescription(const Halvorn::MiniJSON::JsonValue* value, CostsDescription& costs,
                          std::string& error);

// Registers the balance-data classes of costs, timers and scaled costs (the
// cost kinds, the skip price and the scaled-cost item) for the content to
// name. Harmless to call again.
void RegisterCostDataAssets();
