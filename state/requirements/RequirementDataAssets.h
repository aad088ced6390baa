#pragma once

#include <memory>
#include <string>

#include "foundation/json/JsonValue.h"
#include "state/context/EmbeddedClassRegistry.h"
#include "state/requirements/Requirement.h"

class RequirementGroup;

// The requirement kinds that balance data may name ("_t"); the subsystems
// that define further kinds (orders, areas, boards) register theirs.
using RequirementRegistry = EmbeddedClassRegistry<Requirement>;

// Reads a requirement group written as {"type": "And"|"Or"|0|1,
// "_requirements": [{"_t": ..., ...}, ...]}; an absent or null value leaves
// `group` empty (no requirements). A member of a kind this build does not
// know fails the read.
bool ReadRequirementGroup(const Halvorn::MiniJSON::JsonValue* value, std::shared_ptr<RequirementGroup>& group,
                          std::string& error);

// Registers the requirement kinds of the player state. Harmless to call again.
void RegisterRequirementDataAssets();
