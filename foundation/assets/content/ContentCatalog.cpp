/*
 * Turns a bundle's catalog text into two maps, one of assets by key and one of resources by name,
 * and reads the files behind them with a hash check. Load reads the catalog file and hands its
 * text to Parse, which validates the entries one by one, so a bad entry is dropped and reported
 * while the rest stay usable. ReadVerified goes through ResolveFile, which measures a file's real
 * path against the canonical root that Parse stored. Problems go to an optional list or slot, and
 * null there means that the caller doesn't want them.
 */
#include "foundation/assets/content/ContentCatalog.h"

#include "engine/io/Files.h"
#include "foundation/assets/content/Sha256.h"
#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/json/Json.h"

namespace Halvorn::AssetManagement::Content {
namespace {

using MiniJSON::JsonObject;
using MiniJSON::JsonValue;

// An absent member and one that isn't a string both come back empty, so callers need a single test
// for "not given". For example, "file": 5 is treated as if the entry had no file.
std::string StringMember(const JsonObject& object, const char* name) {
    const JsonValue* value = object.Find(name);
    const auto text = value ? value->TryString() : std::nullopt;
    return text ? *text : std::string();
}

void Report(std::vector<ContentProblem>* problems, std::string address, std::string message) {
    if (problems)
        problems->push_back({std::move(address), std::move(message)});
}

// Accepts exactly 64 characters of lower-case hexadecimal. Upper case is refused because
// ReadVerified compares the digests as plain text, where "AB" and "ab" differ.
bool IsHexDigest(const std::string& text) {
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Reads one entry; false (with a problem) when it breaks a rule.
bool ReadEntry(const JsonValue& item, const char* keyName, CatalogEntry& entry,
               std::vector<ContentProblem>* problems) {
    const JsonObject* object = item.TryObject();
    if (!object) {
        Report(problems, "catalog", "an entry is not an object");
        return false;
    }
    entry.key = StringMember(*object, keyName);
    if (!Utils::AssetBundleUtils::IsCanonicalKey(entry.key)) {
        // An entry without a key has no address to report, so the catalog itself is named in its
        // place.
        Report(problems, entry.key.empty() ? "catalog" : entry.key, "the address is not a canonical key");
        return false;
    }
    const std::string file = StringMember(*object, "file");
    const std::string templ = StringMember(*object, "template");
    const std::string scene = StringMember(*object, "scene");
    // The first non-empty member decides the kind, in the order file, template, scene. An entry
    // with both "file" and "template" is therefore a file, and its template is ignored.
    if (!file.empty()) {
        entry.kind = CatalogEntry::Kind::File;
        entry.target = file;
        entry.sha256 = StringMember(*object, "sha256");
        if (!Utils::AssetBundleUtils::IsCanonicalKey(file)) {
            Report(problems, entry.key, "the file '" + file + "' is not a canonical path inside the bundle");
            return false;
        }
        if (!IsHexDigest(entry.sha256)) {
            Report(problems, entry.key, "the entry has no valid sha256");
            return false;
        }
    } else if (!templ.empty()) {
        entry.kind = CatalogEntry::Kind::Template;
        entry.target = templ;
        // This looks at kind and target, so both must be set first. "Templates/Tutorial1.json"
        // needs a canonical path and a digest, while the code template "Menu" needs neither.
        if (entry.IsTemplateFile()) {
            entry.sha256 = StringMember(*object, "sha256");
            if (!Utils::AssetBundleUtils::IsCanonicalKey(templ)) {
                Report(problems, entry.key,
                       "the file '" + templ + "' is not a canonical path inside the bundle");
                return false;
            }
            if (!IsHexDigest(entry.sha256)) {
                Report(problems, entry.key, "the entry has no valid sha256");
                return false;
            }
        }
    } else if (!scene.empty()) {
        entry.kind = CatalogEntry::Kind::Scene;
        entry.target = scene;
    } else {
        Report(problems, entry.key, "the entry names no file, template or scene");
        return false;
    }
    return true;
}

// A missing section is allowed and leaves the map empty, but a section of another type than an
// array is reported. Each call fills its own map, so an asset and a resource may share a name.
void ReadEntries(const JsonObject& catalog, const char* section, const char* keyName,
                 std::map<std::string, CatalogEntry>& into, std::vector<ContentProblem>* problems) {
    const JsonValue* list = catalog.Find(section);
    if (!list)
        return;
    const MiniJSON::JsonArray* items = list->TryArray();
    if (!items) {
        Report(problems, "catalog", std::string("\"") + section + "\" is not an array");
        return;
    }
    for (const JsonValue& item : *items) {
        CatalogEntry entry;
        if (!ReadEntry(item, keyName, entry, problems))
            continue;
        // Tested before the entry is moved into the map, so the first listing wins and the later
        // one is reported under its own address.
        if (into.count(entry.key)) {
            Report(problems, entry.key, "the address is listed twice; the first entry is used");
            continue;
        }
        into.emplace(entry.key, std::move(entry));
    }
}

}  // namespace

std::optional<ContentCatalog> ContentCatalog::Load(const std::filesystem::path& root,
                                                   std::vector<ContentProblem>* problems) {
    // Through the engine's bounded read: a device, a FIFO or an oversized file
    // in the catalog's place is a problem, never an endless read.
    const engine::FileReadResult read = engine::Files::ReadAll(root / kCatalogFileName);
    if (!read.Ok()) {
        Report(problems, kCatalogFileName,
               read.error.kind == engine::FileErrorKind::NotFound
                   ? std::string("the catalog file is missing")
                   : "the catalog file cannot be read: " + read.error.message);
        return std::nullopt;
    }
    return Parse(read.bytes, root, problems);
}

std::optional<ContentCatalog> ContentCatalog::Parse(const std::string& text,
                                                    const std::filesystem::path& root,
                                                    std::vector<ContentProblem>* problems) {
    MiniJSON::JsonValue value;
    MiniJSON::Json::Parser parser(text);
    if (!parser.ParseValue(value) || !value.IsObject()) {
        Report(problems, kCatalogFileName, "the catalog is not a well-formed JSON object");
        return std::nullopt;
    }
    ContentCatalog catalog;
    std::error_code ec;
    // The root is made absolute and its symbolic links are followed, because ResolveFile compares
    // it lexically with paths that have been resolved the same way. With a root left as a link,
    // files inside the bundle would seem to lie elsewhere.
    catalog.root_ = std::filesystem::weakly_canonical(std::filesystem::absolute(root, ec), ec);
    ReadEntries(value.AsObject(), "assets", "key", catalog.assets_, problems);
    ReadEntries(value.AsObject(), "resources", "name", catalog.resources_, problems);
    return catalog;
}

const CatalogEntry* ContentCatalog::FindAsset(const std::string& key) const {
    const auto it = assets_.find(key);
    return it == assets_.end() ? nullptr : &it->second;
}

// The target must be longer than the extension, so ".json" alone doesn't count.
// "Templates/Tutorial1.json" has 24 characters, and the comparison starts at 24 - 5 = 19.
bool CatalogEntry::IsTemplateFile() const {
    constexpr std::string_view kExtension = ".json";
    return kind == Kind::Template && target.size() > kExtension.size() &&
           target.compare(target.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

const CatalogEntry* ContentCatalog::FindResource(const std::string& name) const {
    const auto it = resources_.find(name);
    return it == resources_.end() ? nullptr : &it->second;
}

// Scenes and code templates have no file and answer nullopt at once. The canonical key check is
// repeated here because the entry is a plain struct that a caller may have filled without Parse.
std::optional<std::filesystem::path> ContentCatalog::ResolveFile(const CatalogEntry& entry) const {
    if (!entry.HasFile() || !Utils::AssetBundleUtils::IsCanonicalKey(entry.target)) {
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(root_ / entry.target, ec);
    if (ec)
        return std::nullopt;
    // Inside the root once symbolic links are followed.
    const auto rel = resolved.lexically_relative(root_);
    // With the root at /data/bundle, a link leading to /data/other/a.png gives "../other/a.png",
    // whose first component is "..". Comparing a whole component keeps a file named "..a"
    // acceptable, which a test on the leading characters would not.
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..")
        return std::nullopt;
    return resolved;
}

std::optional<std::string> ContentCatalog::ReadVerified(const CatalogEntry& entry,
                                                        ContentProblem* problem) const {
    auto fail = [&](const std::string& message) -> std::optional<std::string> {
        if (problem)
            *problem = {entry.key, message};
        return std::nullopt;
    };
    const auto path = ResolveFile(entry);
    if (!path)
        return fail("the file '" + entry.target + "' lies outside the content folder");
    engine::FileReadResult read = engine::Files::ReadAll(*path);
    // Asked before the general failure test, so that a missing file gets its own message.
    if (read.error.kind == engine::FileErrorKind::NotFound)
        return fail("the file '" + entry.target + "' is missing");
    if (!read.Ok())
        return fail("the file '" + entry.target + "' cannot be read: " + read.error.message);
    std::string data = std::move(read.bytes);
    // The digest is taken from the same bytes that are returned, so a change on disk after the
    // read can't separate what was checked from what the caller gets.
    if (Sha256Hex(data) != entry.sha256)
        return fail("the file '" + entry.target + "' does not match its hash");
    return data;
}

}  // namespace Halvorn::AssetManagement::Content
