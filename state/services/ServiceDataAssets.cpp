#include "state/services/ServiceDataAssets.h"

#include "foundation/assets/DataAssetRegistry.h"
#include "state/items/ItemDataReaders.h"
#include "state/services/RandomNamesDescription.h"

namespace {

using ItemDataReaders::Fail;
using ItemDataReaders::JsonArray;
using ItemDataReaders::JsonObject;
using ItemDataReaders::JsonValue;

bool ReadStrings(const JsonObject& fields, const std::string& name, std::vector<std::string>& out,
                 std::string& error) {
    const JsonValue* value = fields.Find(name);
    if (!value || value->IsNull())
        return true;
    const JsonArray* array = value->TryArray();
    if (!array)
        return Fail(error, name, "an array");
    for (const JsonValue& element : *array) {
        if (!element.IsString())
            return Fail(error, name, "an array of texts");
        out.push_back(element.AsString());
    }
    return true;
}

bool ReadRandomNames(RandomNamesDescription& d, const JsonObject& f, std::string& e) {
    return ReadStrings(f, "firstNames", d.firstNames, e) && ReadStrings(f, "lastNames", d.lastNames, e);
}

}  // namespace

void RegisterServiceDataAssets() {
    static const bool registered = [] {
        Halvorn::AssetManagement::DataAssetRegistry::Register<RandomNamesDescription>(
            "RandomNamesDescription", &ReadRandomNames);
        return true;
    }();
    (void)registered;
}
