/*
 * Turns the text of a server's catalog into a list of bundle descriptions, or refuses it whole
 * with a reason. Parse reads each entry through two small helpers that separate missing values
 * from badly typed ones, then checks names, paths, hashes and limits before the entry is added.
 * The first broken rule ends the parse, so a caller gets either a complete catalog or none.
 * BundlesWithLabel then selects from the parsed list.
 */
#include "foundation/bundles/RemoteCatalog.h"

#include <algorithm>
#include <set>

#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/bundles/providers/BundleDiskCache.h"
#include "foundation/json/Json.h"

namespace Halvorn::AssetManagement {
namespace {

using MiniJSON::JsonObject;
using MiniJSON::JsonValue;

// A missing value and one that is not a string both come back empty, leaving the caller's format
// checks to judge the result.
std::string String(const JsonObject& object, const char* name) {
    const JsonValue* value = object.Find(name);
    const auto text = value ? value->TryString() : std::nullopt;
    return text ? *text : std::string();
}

// A missing value gives the fallback, while a present value that is not an integer gives nullopt.
// A bundle without "timeout" thus gets 0, but "timeout": "10" refuses the catalog.
std::optional<std::int64_t> Integer(const JsonObject& object, const char* name, std::int64_t fallback) {
    const JsonValue* value = object.Find(name);
    if (!value)
        return fallback;
    if (!value->IsInteger())
        return std::nullopt;
    return value->AsInteger();
}

}  // namespace

std::optional<RemoteCatalog> RemoteCatalog::Parse(const std::string& text, std::string* error) {
    // Passing no error string is allowed; the reason is then dropped and the result is still
    // nullopt.
    auto fail = [&](const std::string& why) -> std::optional<RemoteCatalog> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const JsonValue root = MiniJSON::Json::Deserialize(text);
    const JsonObject* object = root.TryObject();
    if (!object)
        return fail("the catalog is not a well-formed JSON object");
    RemoteCatalog catalog;
    catalog.text = text;
    // Records only that the key is present, whatever its value.
    catalog.hasResources = object->Contains("resources");
    const JsonValue* list = object->Find("bundles");
    // A missing list and one of the wrong type both end up null and are refused; an empty list
    // passes and gives a catalog without bundles.
    const MiniJSON::JsonArray* items = list ? list->TryArray() : nullptr;
    if (!items)
        return fail("the catalog has no \"bundles\" list");
    std::set<std::string> names;
    for (const JsonValue& item : *items) {
        const JsonObject* entry = item.TryObject();
        if (!entry)
            return fail("a bundle entry is not an object");
        RemoteBundle bundle;
        bundle.name = String(*entry, "name");
        bundle.file = String(*entry, "file");
        bundle.sha256 = String(*entry, "sha256");
        if (!AssetDelivery::BundleDiskCache::IsValidName(bundle.name))
            return fail("the bundle name '" + bundle.name + "' is not a plain file name");
        // The second member of insert's result is false when the name was already in the set.
        if (!names.insert(bundle.name).second)
            return fail("the bundle '" + bundle.name + "' is listed twice");
        if (!Utils::AssetBundleUtils::IsCanonicalKey(bundle.file))
            return fail("the bundle '" + bundle.name + "' has no canonical file path");
        if (!AssetDelivery::BundleDiskCache::IsSha256(bundle.sha256))
            return fail("the bundle '" + bundle.name + "' has no valid sha256");
        const auto size = Integer(*entry, "size", 0);
        const auto timeout = Integer(*entry, "timeout", 0);
        const auto retries = Integer(*entry, "retryCount", 0);
        const auto redirects = Integer(*entry, "redirectLimit", 0);
        // Each optional is tested before it is read. The upper limits also make the casts to int
        // below lossless; size has no upper limit and stays 64-bit.
        if (!size || *size < 0 || !timeout || *timeout < 0 || *timeout > 3600 || !retries || *retries < 0 ||
            *retries > 10 || !redirects || *redirects < 0 || *redirects > 32)
            return fail("the bundle '" + bundle.name +
                        "' has a size, time-out, retry count or redirect limit out of range");
        bundle.size = *size;
        bundle.timeout = static_cast<int>(*timeout);
        bundle.retryCount = static_cast<int>(*retries);
        bundle.redirectLimit = static_cast<int>(*redirects);
        // Only an absent key brings in "default". An empty list leaves the bundle with no label,
        // so BundlesWithLabel can't find it.
        if (const JsonValue* labels = entry->Find("labels")) {
            const MiniJSON::JsonArray* array = labels->TryArray();
            if (!array)
                return fail("the labels of the bundle '" + bundle.name + "' are not a list");
            for (const JsonValue& label : *array) {
                // Items that are not strings are skipped without refusing the catalog: ["default",
                // 5] gives just "default".
                if (const auto name = label.TryString())
                    bundle.labels.push_back(*name);
            }
        } else {
            bundle.labels.push_back("default");
        }
        catalog.bundles.push_back(std::move(bundle));
    }
    return catalog;
}

// Returns pointers into this catalog's own list, in catalog order, valid only while the catalog
// lives and its list is unchanged. Labels match exactly, and a bundle that repeats a label is
// still returned once.
std::vector<const RemoteBundle*> RemoteCatalog::BundlesWithLabel(const std::string& label) const {
    std::vector<const RemoteBundle*> found;
    for (const RemoteBundle& bundle : bundles) {
        if (std::find(bundle.labels.begin(), bundle.labels.end(), label) != bundle.labels.end())
            found.push_back(&bundle);
    }
    return found;
}

}  // namespace Halvorn::AssetManagement
