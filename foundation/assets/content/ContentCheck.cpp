#include "foundation/assets/content/ContentCheck.h"

#include <map>
#include <set>
#include <typeindex>

#include "foundation/assets/DataAssetRegistry.h"

#include "foundation/assets/content/DataAssetReader.h"
#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/Description.h"
#include "foundation/i18n/data/LanguageDescription.h"

namespace Halvorn::AssetManagement::Content {
namespace {

using Utils::AssetBundleUtils;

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
            found = read.emplace(key, std::move(asset)).first;
        }
        return dynamic_cast<const T*>(found->second.get());
    }

    void CheckFiles() {
        for (const auto* section : {&catalog.assets(), &catalog.resources()}) {
            for (const auto& [key, entry] : *section) {
                if (entry.kind != CatalogEntry::Kind::File)
                    continue;
                ContentProblem problem;
                const auto bytes = catalog.ReadVerified(entry, &problem);
                if (!bytes) {
                    Report(key, problem.message);
                    continue;
                }
                if (entry.target.size() > 5 &&
                    entry.target.compare(entry.target.size() - 5, 5, ".json") == 0) {
                    const DataAssetReader::Result result = DataAssetReader::Read(
                        *bytes, DataAssetReader::AssetNameOf(key), AssetType::Of<DataAsset>());
                    if (!result.asset)
                        Report(key, result.error);
                }
            }
        }
    }

    void CheckLinker() {
        const auto* linker = Load<Descriptions::AssetDescriptionLinker>(ContentCheck::kLinkerAddress);
        if (!linker)
            return;
        std::set<int> ids;
        for (const auto& link : linker->links) {
            if (!link)
                continue;
            const std::string where =
                link->Path.empty() ? std::string(ContentCheck::kLinkerAddress) : link->Path;
            const std::string id = std::to_string(link->Id);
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
            const auto* description = Load<Descriptions::Description>(link->Path);
            if (!description)
                continue;
            if (DataAssetRegistry::Find(std::type_index(typeid(*description))) != type) {
                Report(where,
                       "link " + id + " says '" + link->typeName + "' but the asset is of another class");
            } else if (description->Id() != link->Id) {
                Report(where,
                       "link " + id + " leads to a description with id " + std::to_string(description->Id()));
            }
        }
    }

    void CheckLanguages() {
        const std::string folder = ContentCheck::kLocalizationFolder;
        const auto* meta =
            Load<I18n::Data::LanguagesMetaDescription>(folder + ContentCheck::kLanguagesMetaName);
        std::set<std::string> listed;
        if (meta) {
            for (const auto& [code, displayName] : meta->languages.value) {
                listed.insert(code);
                if (!AssetBundleUtils::IsCanonicalKey(code) || code.find('/') != std::string::npos) {
                    Report(folder + code, "unknown language code '" + code + "' in the languages meta table");
                    continue;
                }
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
            if (name == ContentCheck::kLanguagesMetaName || listed.count(name))
                continue;
            Report(folder + name,
                   "unknown language code '" + name + "': the languages meta table does not list it");
        }
    }
};

}  // namespace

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
