#pragma once

#include <cstdint>
#include <string>

#include "foundation/json/JsonValue.h"

// What a purchase spent or received, as the nested map the analytics events
// carry: a real currency, virtual currencies and items. Each method returns
// the product, for chaining; empty names and types are refused with an
// ArgumentException.
class AnalyticsProduct {
  public:
    AnalyticsProduct& SetRealCurrency(const std::string& type, int amount);
    AnalyticsProduct& AddVirtualCurrency(const std::string& name, const std::string& type,
                                         std::int64_t amount);
    AnalyticsProduct& AddItem(const std::string& name, const std::string& type, int amount);
    // The map itself, not a copy.
    Halvorn::MiniJSON::JsonObject& AsDictionary() { return parameters; }

    Halvorn::MiniJSON::JsonObject parameters;

  private:
    // The list under the key, added to the map at its first use.
    Halvorn::MiniJSON::JsonArray& ListOf(const char* key);
};
