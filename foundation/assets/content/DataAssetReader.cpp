/*
 * Turns the JSON text of one data asset into a live object through a fixed run of checks: parsing,
 * number range, class tag, registry, requested type, and after these creation, field reading and
 * the two hooks. The first step that fails puts its reason in the result and returns with the
 * asset still null, so a caller can tell success by the pointer. A standard exception thrown by
 * field reading or a hook ends as the same kind of error text.
 */
#include "foundation/assets/content/DataAssetReader.h"

#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/json/Json.h"

namespace Halvorn::AssetManagement::Content {

std::string DataAssetReader::AssetNameOf(const std::string& key) {
    const std::size_t slash = key.find_last_of('/');
    std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A dot at position 0 belongs to the name, so "Data/.x" gives ".x". Otherwise just the last
    // extension goes: "BalanceData/Foo.v2.asset" gives "Foo.v2".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

DataAssetReader::Result DataAssetReader::Read(std::string_view text, const std::string& assetName,
                                              const AssetType& requested) {
    Result result;
    MiniJSON::JsonValue value;
    MiniJSON::Json::Parser parser(text);
    if (!parser.ParseValue(value) || !value.IsObject()) {
        result.error = "the file is not a well-formed JSON object";
        return result;
    }
    // Balance data holds no number that cannot be read: the reader's 0 in its
    // place would pass every later check.
    if (const auto& unread = parser.firstUnreadNumber()) {
        result.error = (unread->key.empty() ? std::string("a number") : "the field \"" + unread->key + "\"") +
                       " is out of range: " + unread->word;
        return result;
    }
    const MiniJSON::JsonObject& fields = value.AsObject();
    const MiniJSON::JsonValue* tag = fields.Find("_t");
    const auto className = tag ? tag->TryString() : std::nullopt;
    if (!className) {
        result.error = "the file names no class (\"_t\")";
        return result;
    }
    const DataAssetClass* type = DataAssetRegistry::Find(*className);
    if (!type) {
        result.error = "unknown class '" + *className + "'";
        return result;
    }
    // A request without isInstance has nothing to test against and is refused like a mismatch.
    if (!requested.isInstance || !type->IsA(requested.isInstance)) {
        result.error = "the class '" + *className + "' is not of the requested type";
        return result;
    }
    std::unique_ptr<DataAsset> asset = type->Create();
    asset->name = assetName;
    std::string error;
    try {
        if (!type->Read(*asset, fields, error)) {
            result.error = error.empty() ? "a field does not read" : error;
            return result;
        }
        asset->OnAfterDeserialize();
        asset->OnEnable();
    } catch (const std::exception& e) {
        result.error = e.what();
        return result;
    }
    // The asset reaches the result only here; one that failed midway is destroyed with the local
    // pointer.
    result.asset = std::move(asset);
    return result;
}

}  // namespace Halvorn::AssetManagement::Content
