#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "foundation/assets/content/Sha256.h"

namespace Halvorn::AssetManagement::testing {

// A content bundle written to a fresh temporary folder: files, and a catalog
// whose hashes match them unless a test says otherwise.
class TempBundle {
  public:
    TempBundle() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("ostrel-bundle-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempBundle() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void WriteFile(const std::string& file, const std::string& text) const {
        const auto path = root_ / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A data asset at an address ("BalanceData/Foo"), listed in the catalog.
    void AddAsset(const std::string& address, const std::string& json) {
        const std::string file = address + ".json";
        WriteFile(file, json);
        assets_["Assets/AssetBundles/" + address + ".asset"] = Entry{file, Content::Sha256Hex(json)};
    }
    void AddTextAsset(const std::string& address, const std::string& text) {
        const std::string file = address + ".txt";
        WriteFile(file, text);
        assets_["Assets/AssetBundles/" + address + ".txt"] = Entry{file, Content::Sha256Hex(text)};
    }
    // A picture: a PNG header of the given size is enough for a sprite.
    void AddSprite(const std::string& address, int width, int height) {
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (int v : {width, height}) {
            for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
        }
        const std::string file = address + ".png";
        WriteFile(file, png);
        assets_["Assets/AssetBundles/" + address] = Entry{file, Content::Sha256Hex(png)};
    }
    void AddResource(const std::string& name, const std::string& file, const std::string& text) {
        WriteFile(file, text);
        resources_[name] = Entry{file, Content::Sha256Hex(text)};
    }
    void AddTemplate(const std::string& address, const std::string& prefab) {
        templates_["Assets/AssetBundles/" + address + ".prefab"] = prefab;
    }
    // A template file at an address ("Templates/Step"), written to "<address>.json".
    void AddTemplateFile(const std::string& address, const std::string& json) {
        const std::string file = address + ".json";
        WriteFile(file, json);
        templateFiles_["Assets/AssetBundles/" + address + ".prefab"] = Entry{file, Content::Sha256Hex(json)};
    }
    // A scene at its short name ("Board" is "Assets/AssetBundles/Scenes/Board.scene"), built by
    // the engine's scene factory of that name.
    void AddScene(const std::string& name, const std::string& sceneFactory) {
        scenes_["Assets/AssetBundles/Scenes/" + name + ".scene"] = sceneFactory;
    }
    // A raw catalog entry line (for entries that break the rules).
    void AddRawAssetEntry(const std::string& json) { raw_ += "," + json; }
    // Lists a key whose file is not where the catalog says.
    void SetHash(const std::string& key, const std::string& sha) { assets_[key].sha256 = sha; }

    // Writes catalog.json from what was added.
    void WriteCatalog() const {
        std::string text = "{\"format\":1,\"assets\":[";
        bool first = true;
        for (const auto& [key, e] : assets_) {
            text += std::string(first ? "" : ",") + "{\"key\":\"" + key + "\",\"file\":\"" + e.file +
                    "\",\"sha256\":\"" + e.sha256 + "\"}";
            first = false;
        }
        for (const auto& [key, prefab] : templates_) {
            text +=
                std::string(first ? "" : ",") + "{\"key\":\"" + key + "\",\"template\":\"" + prefab + "\"}";
            first = false;
        }
        for (const auto& [key, e] : templateFiles_) {
            text += std::string(first ? "" : ",") + "{\"key\":\"" + key + "\",\"template\":\"" + e.file +
                    "\",\"sha256\":\"" + e.sha256 + "\"}";
            first = false;
        }
        for (const auto& [key, scene] : scenes_) {
            text += std::string(first ? "" : ",") + "{\"key\":\"" + key + "\",\"scene\":\"" + scene + "\"}";
            first = false;
        }
        text += first && !raw_.empty() ? raw_.substr(1) : raw_;
        text += "],\"resources\":[";
        first = true;
        for (const auto& [name, e] : resources_) {
            text += std::string(first ? "" : ",") + "{\"name\":\"" + name + "\",\"file\":\"" + e.file +
                    "\",\"sha256\":\"" + e.sha256 + "\"}";
            first = false;
        }
        text += "]}";
        WriteFile("catalog.json", text);
    }

  private:
    struct Entry {
        std::string file;
        std::string sha256;
    };
    std::filesystem::path root_;
    std::map<std::string, Entry> assets_;
    std::map<std::string, Entry> resources_;
    std::map<std::string, std::string> templates_;
    std::map<std::string, Entry> templateFiles_;
    std::map<std::string, std::string> scenes_;
    std::string raw_;
};

}  // namespace Halvorn::AssetManagement::testing
