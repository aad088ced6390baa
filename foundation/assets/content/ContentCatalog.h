#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Halvorn::AssetManagement::Content {

// One entry of a content catalog: a key (or a built-in resource name) and
// what stands behind it, a file of the bundle with its SHA-256, or an object
// template or scene that the engine builds by name.
struct CatalogEntry {
    enum class Kind { File, Template, Scene };
    std::string key;
    Kind kind = Kind::File;
    // Bundle-relative file (Kind::File, or a template file), or an engine
    // template/scene name.
    std::string target;
    std::string sha256;

    // A template whose target is a file of the bundle (".json"), read by the
    // template reader, rather than a code template's name.
    bool IsTemplateFile() const;
    // The entry stands for a file of the bundle (a data file or a template file).
    bool HasFile() const { return kind == Kind::File || IsTemplateFile(); }
};

// A problem found while reading a catalog or an asset, with the address it concerns.
struct ContentProblem {
    std::string address;
    std::string message;
};

// The catalog of a content bundle: "catalog.json" in the bundle's root folder.
//
//   {"format": 1,
//    "assets": [{"key": "Assets/AssetBundles/BalanceData/DescriptionLinker.asset",
//                "file": "BalanceData/DescriptionLinker.json", "sha256": "..."},
//               {"key": "Assets/AssetBundles/Templates/Menu.prefab", "template": "Menu"},
//               {"key": "Assets/AssetBundles/Templates/Tutorial1.prefab",
//                "template": "Templates/Tutorial1.json", "sha256": "..."},
//               {"key": "Assets/AssetBundles/Scenes/MainMenu.scene", "scene": "MainMenu"}],
//    "resources": [{"name": "BalanceVersion", "file": "Resources/BalanceVersion.json", "sha256": "..."}]}
//
// Keys, names and files must be canonical keys; files must lie inside the
// root folder once symbolic links are resolved. Entries that break a rule
// are left out and reported.
class ContentCatalog {
  public:
    static constexpr const char* kCatalogFileName = "catalog.json";

    // Reads root/catalog.json; nullopt (with a problem) when it cannot be read.
    static std::optional<ContentCatalog> Load(const std::filesystem::path& root,
                                              std::vector<ContentProblem>* problems);
    // Reads a catalog text whose files are relative to root.
    static std::optional<ContentCatalog> Parse(const std::string& text, const std::filesystem::path& root,
                                               std::vector<ContentProblem>* problems);

    const CatalogEntry* FindAsset(const std::string& key) const;
    const CatalogEntry* FindResource(const std::string& name) const;
    const std::map<std::string, CatalogEntry>& assets() const { return assets_; }
    const std::map<std::string, CatalogEntry>& resources() const { return resources_; }
    const std::filesystem::path& root() const { return root_; }

    // The entry's file under the root, or nullopt when it would lie outside it.
    std::optional<std::filesystem::path> ResolveFile(const CatalogEntry& entry) const;

    // Reads an entry's file and checks its hash. nullopt with a problem when
    // the file is missing, outside the root or its bytes do not match.
    std::optional<std::string> ReadVerified(const CatalogEntry& entry, ContentProblem* problem) const;

  private:
    std::filesystem::path root_;
    std::map<std::string, CatalogEntry> assets_;
    std::map<std::string, CatalogEntry> resources_;
};

}  // namespace Halvorn::AssetManagement::Content
