/*
 * Checks a whole content bundle and collects every problem it meets instead of stopping at the
 * first. Run loads the catalog and passes it to a Checker, which goes through the files, then the
 * description linker, then the language tables, all adding to one list. The linker and language
 * passes read assets through a shared cache, so an asset that several links or rules need is read
 * and reported once. Other code can add rules and template reference lists, which are kept in
 * process-wide lists and have to be added before Run to take part.
 */
#include "foundation/assets/content/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <typeindex>

#include "engine/audio/SoundFile.h"
#include "engine/render/PictureFile.h"
#include "foundation/assets/DataAssetRegistry.h"

#include "foundation/assets/content/DataAssetReader.h"
#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/Description.h"
#include "foundation/i18n/data/LanguageDescription.h"
#include "foundation/json/Json.h"
#include "foundation/templates/TemplateFile.h"

namespace Halvorn::AssetManagement::Content {
namespace {

using Utils::AssetBundleUtils;

constexpr const char* kAssetKeyPrefix = "Assets/AssetBundles/";

// The size test comes first because the subtraction is unsigned and would wrap round for a text
// shorter than the ending.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A member whose name speaks of a sprite or an icon holds sprite addresses.
bool NamesPictures(std::string_view member) {
    // Lower-casing lets "iconPath" and "MenuSprite" both match. The character goes through
    // unsigned char because tolower is undefined for negative values other than EOF.
    std::string lower(member);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("sprite") != std::string::npos || lower.find("icon") != std::string::npos;
}

// Pictures and sounds must be files their decoders read whole.
std::string MediaProblem(const std::string& file, const std::string& bytes) {
    // The extension picks the decoder, and a file with any other extension passes with an empty
    // answer.
    std::string error;
    if (EndsWith(file, ".png")) {
        if (!engine::ReadPictureFileInfo(bytes, error))
            return "the file '" + file + "' is not a readable PNG: " + error;
    } else if (EndsWith(file, ".wav") || EndsWith(file, ".ogg")) {
        const auto sound = engine::ReadSoundFileInfo(bytes, error);
        if (!sound)
            return "the file '" + file + "' is not a readable sound: " + error;
        // The format comes from the bytes and not from the name, so Ogg Vorbis data stored as
        // "click.wav" decodes but is still reported.
        const bool wav = sound->format == engine::SoundFileInfo::Format::Wav;
        if (wav != EndsWith(file, ".wav"))
            return "the file '" + file + "' holds " + (wav ? "WAV" : "Ogg Vorbis") +
                   " data under another name";
    }
    return {};
}

// Built on the first call, so the list exists even when a rule is added while another file's
// statics are being initialised. The two lists below work the same way.
std::vector<ContentCheck::DescriptionRule>& DescriptionRules() {
    static std::vector<ContentCheck::DescriptionRule> rules;
    return rules;
}

std::vector<ContentCheck::TemplateReferences>& TemplateReferenceLists() {
    static std::vector<ContentCheck::TemplateReferences> lists;
    return lists;
}

std::vector<ContentCheck::AssetRule>& AssetRules() {
    static std::vector<ContentCheck::AssetRule> rules;
    return rules;
}

// Holds references to the catalog and the problem list, so both must outlive it. Descriptions
// handed out by Load belong to the cache and stay valid as long as the checker does.
struct Checker {
    const ContentCatalog& catalog;
    std::vector<ContentProblem>& problems;
    // Assets read once, by key; null when they did not read.
    std::map<std::string, std::unique_ptr<DataAsset>> read;

    void Report(const std::string& address, const std::string& message) {
        problems.push_back({address, message});
    }

    // Reads an asset of the catalog as the type; reports and answers null when it cannot.
    template <class T>
    const T* Load(const std::string& address) {
        // The cache is keyed by the full path, not by the short address or the type. The type of
        // the first load decides how the asset is read, and a later load of the same key only
        // casts what is there.
        const std::string key = AssetBundleUtils::GetAssetPath<T>(address);
        auto found = read.find(key);
        if (found == read.end()) {
            std::unique_ptr<DataAsset> asset;
            const CatalogEntry* entry = catalog.FindAsset(key);
            if (!entry) {
                Report(address, "no asset in the catalog at the key '" + key + "'");
            } else {
                ContentProblem problem;
                if (const auto bytes = catalog.ReadVerified(*entry, &problem)) {
                    DataAssetReader::Result result =
                        DataAssetReader::Read(*bytes, DataAssetReader::AssetNameOf(key), AssetType::Of<T>());
                    if (result.asset) {
                        asset = std::move(result.asset);
                    } else {
                        Report(address, result.error);
                    }
                } else {
                    Report(address, problem.message);
                }
            }
            // A failed read is stored as null too. Later loads of that key then answer null
            // without reading the file or reporting the problem again.
            found = read.emplace(key, std::move(asset)).first;
        }
        return dynamic_cast<const T*>(found->second.get());
    }

    // Covers both sections of the catalog and reads each file directly, without filling the cache
    // that Load uses. A file that fails here can therefore be reported again when the linker or a
    // language table leads to it.
    void CheckFiles() {
        for (const auto* section : {&catalog.assets(), &catalog.resources()}) {
            for (const auto& [key, entry] : *section) {
                if (!entry.HasFile())
                    continue;
                ContentProblem problem;
                const auto bytes = catalog.ReadVerified(entry, &problem);
                if (!bytes) {
                    Report(key, problem.message);
                    continue;
                }
                // Must come before the ".json" test. A template file has that extension as well
                // and would otherwise be read as a data asset.
                if (entry.IsTemplateFile()) {
                    // Built once, as an instantiation would build it.
                    std::string error;
                    if (!Templates::TemplateFile::Read(*bytes, entry.target, error))
                        Report(key, error);
                } else if (EndsWith(entry.target, ".json")) {
                    // Asking for the base type accepts a data asset of any class, since the
                    // catalog entry doesn't say which one to expect.
                    const DataAssetReader::Result result = DataAssetReader::Read(
                        *bytes, DataAssetReader::AssetNameOf(key), AssetType::Of<DataAsset>());
                    if (!result.asset) {
                        Report(key, result.error);
                    } else {
                        // Sprite addresses and asset rules are looked at only once the asset has
                        // been read, so a broken file gives its read error and no follow-up
                        // reports.
                        CheckSpriteAddresses(key, *bytes);
                        for (const auto& rule : AssetRules())
                            if (std::string problem = rule(*result.asset); !problem.empty())
                                Report(key, problem);
                    }
                } else if (const std::string problem = MediaProblem(entry.target, *bytes); !problem.empty()) {
                    Report(key, problem);
                }
            }
        }
    }

    // Every sprite address a data asset names must be a picture of the catalog.
    void CheckSpriteAddresses(const std::string& key, const std::string& text) {
        MiniJSON::JsonValue value;
        MiniJSON::Json::Parser parser(text);
        if (!parser.ParseValue(value))
            return;
        // Problems are reported under the short address:
        // "Assets/AssetBundles/BalanceData/DescriptionLinker.asset" becomes
        // "BalanceData/DescriptionLinker". A resource name without the prefix keeps its full
        // start.
        std::string where =
            key.rfind(kAssetKeyPrefix, 0) == 0 ? key.substr(std::string(kAssetKeyPrefix).size()) : key;
        if (EndsWith(where, ".asset"))
            where.erase(where.size() - 6);
        WalkForSprites(where, value, "", false);
    }

    // The parser bounds the depth, so this walk is bounded too.
    void WalkForSprites(const std::string& where, const MiniJSON::JsonValue& value, const std::string& member,
                        bool pictures) {
        // A string counts as a sprite address when it starts with "Sprites/" or lies anywhere
        // below a member that names pictures. In {"icon": {"path": "Fruit/a.png"}} the flag set at
        // "icon" carries down, so the path is checked and reported under "path". Array items keep
        // the name of their array. An empty string means no sprite and is passed over.
        if (const auto address = value.TryString()) {
            if (!address->empty() && (pictures || address->rfind("Sprites/", 0) == 0))
                CheckSprite(where, member, *address);
        } else if (const MiniJSON::JsonArray* items = value.TryArray()) {
            for (const auto& item : *items) WalkForSprites(where, item, member, pictures);
        } else if (const MiniJSON::JsonObject* object = value.TryObject()) {
            for (const auto& [name, field] : *object)
                WalkForSprites(where, field, name, pictures || NamesPictures(name));
        }
    }

    void CheckSprite(const std::string& where, const std::string& member, const std::string& address) {
        const std::string named = "names the sprite '" + address + "' (" + member + ")";
        if (!AssetBundleUtils::IsCanonicalKey(address)) {
            Report(where, named + ", which is not a canonical key");
            return;
        }
        // The address is completed with the prefix alone, so it has to carry its own extension
        // where the key has one. Whether the entry is a picture is judged by the file behind it,
        // not by the address.
        const CatalogEntry* entry = catalog.FindAsset(kAssetKeyPrefix + address);
        if (!entry) {
            Report(where, named + ", which the catalog does not have");
        } else if (entry->kind != CatalogEntry::Kind::File || !EndsWith(entry->target, ".png")) {
            Report(where, named + ", which is not a picture");
        }
    }

    // Works in two passes. The first validates the links and collects the good ones, the second
    // runs the rules on them, because a rule may look up a description that is linked later in the
    // list.
    void CheckLinker() {
        const auto* linker = Load<Descriptions::AssetDescriptionLinker>(ContentCheck::kLinkerAddress);
        if (!linker)
            return;
        std::set<int> ids;
        std::map<int, std::string> pathById;
        std::vector<std::pair<std::string, const Descriptions::Description*>> linked;
        for (const auto& link : linker->links) {
            if (!link)
                continue;
            const std::string where =
                link->Path.empty() ? std::string(ContentCheck::kLinkerAddress) : link->Path;
            const std::string id = std::to_string(link->Id);
            // The id is recorded before the link's other checks, so a repeat is reported even if
            // the first link with that id turns out to be bad. Only the first link is examined
            // further.
            if (!ids.insert(link->Id).second) {
                Report(where, "repeated id " + id + " in the description linker");
                continue;
            }
            const DataAssetClass* type = link->Type();
            if (!type) {
                Report(where, "link " + id + " names the unknown description class '" + link->typeName + "'");
                continue;
            }
            if (!AssetBundleUtils::IsCanonicalKey(link->Path)) {
                Report(where, "link " + id + " has an address that is not a canonical key");
                continue;
            }
            // Load has already reported the reason when this is null, so the link is dropped
            // without a second message.
            const auto* description = Load<Descriptions::Description>(link->Path);
            if (!description)
                continue;
            // The asset was loaded as the base Description, which fits any description class.
            // Because the pointer is dereferenced, typeid gives the real class, and that class's
            // registration must be the very one the link names.
            if (DataAssetRegistry::Find(std::type_index(typeid(*description))) != type) {
                Report(where,
                       "link " + id + " says '" + link->typeName + "' but the asset is of another class");
            } else if (description->Id() != link->Id) {
                Report(where,
                       "link " + id + " leads to a description with id " + std::to_string(description->Id()));
            } else {
                // Only links that pass both the class and the id test get here, so rules never see
                // a description under an id that it doesn't carry itself.
                pathById[link->Id] = link->Path;
                linked.emplace_back(where, description);
            }
        }
        // Answers null for an id that is not linked or whose link was rejected, and reports
        // nothing, so each rule decides whether that matters. For known ids the asset comes from
        // the cache filled by the first pass.
        const ContentCheck::DescriptionLookup lookup = [&](int id) -> const Descriptions::Description* {
            const auto found = pathById.find(id);
            return found == pathById.end() ? nullptr : Load<Descriptions::Description>(found->second);
        };
        for (const auto& [where, description] : linked) {
            // A rule answers with an empty text when the description satisfies it.
            for (const auto& rule : DescriptionRules())
                if (std::string problem = rule(*description, lookup); !problem.empty())
                    Report(where, problem);
            for (const auto& references : TemplateReferenceLists())
                for (const auto& [field, address] : references(*description))
                    CheckTemplate(where, field, address);
        }
    }

    // A template address must name a template of the catalog, a file or a code template.
    void CheckTemplate(const std::string& where, const std::string& field, const std::string& address) {
        // Unlike an empty sprite address, an empty template address is a problem, so a reference
        // list should leave out fields that are allowed to be empty.
        if (address.empty()) {
            Report(where, "names no template (" + field + ")");
            return;
        }
        const std::string named = "names the template '" + address + "' (" + field + ")";
        if (!AssetBundleUtils::IsCanonicalKey(address)) {
            Report(where, named + ", which is not a canonical key");
            return;
        }
        // The key is built for the GameObject type, in the same way as Load builds the key for a
        // data asset type.
        const CatalogEntry* entry =
            catalog.FindAsset(AssetBundleUtils::GetAssetPath<engine::GameObject>(address));
        if (!entry)
            Report(where, named + ", which the catalog does not have");
        else if (entry->kind != CatalogEntry::Kind::Template)
            Report(where, named + ", which is not a template");
    }

    // Compares both ways: each code in the meta table must lead to a table that reads, and each
    // table in the folder must be listed. If the meta table can't be loaded, nothing is listed,
    // and every other table in the folder is reported as well.
    void CheckLanguages() {
        const std::string folder = ContentCheck::kLocalizationFolder;
        const auto* meta =
            Load<I18n::Data::LanguagesMetaDescription>(folder + ContentCheck::kLanguagesMetaName);
        std::set<std::string> listed;
        if (meta) {
            for (const auto& [code, displayName] : meta->languages.value) {
                // Recorded before the code is checked, so that a table under a malformed code
                // isn't reported a second time by the loop over the folder.
                listed.insert(code);
                // A canonical key may contain slashes, but a code has to be a single name.
                // "old/fr" would otherwise lead to a table in a subfolder.
                if (!AssetBundleUtils::IsCanonicalKey(code) || code.find('/') != std::string::npos) {
                    Report(folder + code, "unknown language code '" + code + "' in the languages meta table");
                    continue;
                }
                // The result isn't needed. The call is made for the problems it reports when the
                // table is missing or doesn't read.
                Load<I18n::Data::LanguageDescription>(folder + code);
            }
            if (!listed.count("en"))
                Report(folder + "en", "the languages meta table does not list \"en\"");
        }
        // Tables in the folder that the meta table does not list.
        const std::string prefix = std::string("Assets/AssetBundles/") + folder;
        for (const auto& [key, entry] : catalog.assets()) {
            if (key.rfind(prefix, 0) != 0)
                continue;
            const std::string name = DataAssetReader::AssetNameOf(key);
            // The meta table lies in the same folder but is not a language, so it is passed over.
            if (name == ContentCheck::kLanguagesMetaName || listed.count(name))
                continue;
            Report(folder + name,
                   "unknown language code '" + name + "': the languages meta table does not list it");
        }
    }
};

}  // namespace

// Rules stay for the life of the process and run in the order they were added. Adding the same
// rule twice makes it report twice.
void ContentCheck::AddDescriptionRule(DescriptionRule rule) {
    DescriptionRules().push_back(std::move(rule));
}

void ContentCheck::AddTemplateReferences(TemplateReferences references) {
    TemplateReferenceLists().push_back(std::move(references));
}

void ContentCheck::AddAssetRule(AssetRule rule) {
    AssetRules().push_back(std::move(rule));
}

// Without a catalog there is nothing to check, so only the loading problem is returned. A catalog
// that merely lost some bad entries is still checked, with those entries' problems first in the
// list. An empty result means that no check found a problem.
std::vector<ContentProblem> ContentCheck::Run(const std::filesystem::path& root) {
    std::vector<ContentProblem> problems;
    const std::optional<ContentCatalog> catalog = ContentCatalog::Load(root, &problems);
    if (!catalog)
        return problems;
    Checker checker{*catalog, problems, {}};
    checker.CheckFiles();
    checker.CheckLinker();
    checker.CheckLanguages();
    return problems;
}

}  // namespace Halvorn::AssetManagement::Content
