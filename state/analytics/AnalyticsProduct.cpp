/*
 * Builds the nested JSON map that describes a product: one real currency object, plus arrays of
 * virtual currencies and items. The adding methods check their arguments before they touch the
 * map, so a refused call leaves it as it was, and they return the product for chaining. Amounts
 * are not checked, so zero and negative numbers are stored as given.
 */
#include "state/analytics/AnalyticsProduct.h"

#include "foundation/util/Exceptions.h"

using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

namespace {

void CheckType(const std::string& type) {
    if (type.empty())
        throw Halvorn::ArgumentException("Type cannot be null or empty");
}

// The name goes first, so when both are empty the error speaks of the name.
void CheckNameAndType(const std::string& name, const std::string& type) {
    if (name.empty())
        throw Halvorn::ArgumentException("Name cannot be null or empty");
    CheckType(type);
}

// Gives an array entry its shape, for example {"item": {"itemName": "Crate", ...}}.
JsonObject Wrapped(const char* key, JsonObject inner) {
    JsonObject outer;
    outer.AddUnique(key, JsonValue(std::move(inner)));
    return outer;
}

}  // namespace

AnalyticsProduct& AnalyticsProduct::SetRealCurrency(const std::string& type, int amount) {
    CheckType(type);
    // A product takes one real currency; a second call throws and keeps the first instead of
    // replacing it.
    if (parameters.Contains("realCurrency"))
        throw Halvorn::ArgumentException(
            "An item with the same key has already been added. Key: realCurrency");
    JsonObject currency;
    currency.AddUnique("realCurrencyType", JsonValue(type));
    currency.AddUnique("realCurrencyAmount", JsonValue(static_cast<std::int32_t>(amount)));
    parameters.AddUnique("realCurrency", JsonValue(std::move(currency)));
    return *this;
}

AnalyticsProduct& AnalyticsProduct::AddVirtualCurrency(const std::string& name, const std::string& type,
                                                       std::int64_t amount) {
    CheckNameAndType(name, type);
    JsonObject currency;
    currency.AddUnique("virtualCurrencyName", JsonValue(name));
    currency.AddUnique("virtualCurrencyType", JsonValue(type));
    // Stored as a 64-bit number, unlike the real currency and item amounts, which are 32-bit.
    currency.AddUnique("virtualCurrencyAmount", JsonValue(amount));
    ListOf("virtualCurrencies").push_back(JsonValue(Wrapped("virtualCurrency", std::move(currency))));
    return *this;
}

AnalyticsProduct& AnalyticsProduct::AddItem(const std::string& name, const std::string& type, int amount) {
    CheckNameAndType(name, type);
    JsonObject item;
    item.AddUnique("itemName", JsonValue(name));
    item.AddUnique("itemType", JsonValue(type));
    item.AddUnique("itemAmount", JsonValue(static_cast<std::int32_t>(amount)));
    ListOf("items").push_back(JsonValue(Wrapped("item", std::move(item))));
    return *this;
}

JsonArray& AnalyticsProduct::ListOf(const char* key) {
    JsonValue& slot = parameters.Slot(key);
    // The first entry for a key turns its slot into an empty array; later calls find that array
    // and append to it.
    if (!slot.IsArray())
        slot = JsonValue(JsonArray{});
    return slot.AsArray();
}
