#pragma once

#include <memory>
#include <string>

#include "foundation/json/JsonValue.h"

class AnalyticsEventDescription;

// Reads one analytics event description: {"name": "uiInteraction",
// "parameters": [{"parameter": "itemName", "value": "coins"}], "isDisabled":
// false, "requirements": {...}}. Names are member names (or values).
bool ReadAnalyticsEventDescription(const Halvorn::MiniJSON::JsonObject& fields,
                                   AnalyticsEventDescription& event, std::string& error);

// Registers the analytics component description of items and the analytics
// event settings for the content to name. Harmless to call again.
void RegisterAnalyticsDataAssets();
