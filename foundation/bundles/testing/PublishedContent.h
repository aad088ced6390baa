#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "foundation/assets/content/ContentCatalog.h"
#include "foundation/assets/content/Sha256.h"
#include "foundation/bundles/providers/AssetBundle.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/json/Json.h"

namespace Halvorn::AssetManagement::testing {

// Content as a server publishes it under one version path: assets spread
// over bundles, the catalog listing them and the catalog's hash.
class PublishedContent {
  public:
    struct Bundle {
        std::map<std::string, std::string> files;  // path inside the bundle -> bytes
        int retryCount = 0;
        int timeout = 0;
        // Served in place of the packed bytes when set (the catalog keeps the real hash).
        std::string servedBytes;
    };

    std::map<std::string, Bundle> bundles;  // name -> bundle
    std::string assets;                     // the catalog's asset entries, comma-separated JSON objects

    // A text asset ("Texts/Greeting") in a bundle.
    void AddText(const std::string& bundle, const std::string& address, const std::string& text) {
        const std::string file = address + ".txt";
        bundles[bundle].files[file] = text;
        assets += std::string(assets.empty() ? "" : ",") + "{\"key\":\"Assets/AssetBundles/" + address +
                  ".txt\",\"file\":\"" + file + "\",\"sha256\":\"" + Content::Sha256Hex(text) + "\"}";
    }

    // A data asset ("BalanceData/Foo") in a bundle, as JSON.
    void AddData(const std::string& bundle, const std::string& address, const std::string& json) {
        const std::string file = address + ".json";
        bundles[bundle].files[file] = json;
        assets += std::string(assets.empty() ? "" : ",") + "{\"key\":\"Assets/AssetBundles/" + address +
                  ".asset\",\"file\":\"" + file + "\",\"sha256\":\"" + Content::Sha256Hex(json) + "\"}";
    }
    // The least content that passes the content check: an empty description
    // linker and the English language table.
    void AddSoundBalanceData(const std::string& bundle) {
        AddData(bundle, "BalanceData/DescriptionLinker",
                R"({"_t":"Halvorn.Descriptions.AssetDescriptionLinker","links":[]})");
        AddData(bundle, "BalanceData/Localization/LanguagesMeta",
                R"({"_t":"Halvorn.I18n.Data.LanguagesMetaDescription","languages":{"en":"English"}})");
        AddData(bundle, "BalanceData/Localization/en",
                R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{}})");
    }

    // A content folder (catalog.json and its files) published whole: its
    // asset entries as they are, the files in one bundle per top folder.
    static PublishedContent FromFolder(const std::filesystem::path& root) {
        PublishedContent content;
        std::ifstream in(root / "catalog.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const MiniJSON::JsonValue catalog = MiniJSON::Json::Deserialize(text.str());
        for (const MiniJSON::JsonValue& entry : catalog.AsObject().Find("assets")->AsArray()) {
            content.assets +=
                std::string(content.assets.empty() ? "" : ",") + MiniJSON::Json::Serialize(entry);
            const MiniJSON::JsonValue* file = entry.AsObject().Find("file");
            // A template file travels in the bundles like any other file.
            if (const MiniJSON::JsonValue* templateFile = entry.AsObject().Find("template");
                !file && templateFile && templateFile->AsString().ends_with(".json"))
                file = templateFile;
            if (!file)
                continue;
            const std::string path = file->AsString();
            std::ifstream bytes(root / path, std::ios::binary);
            std::ostringstream data;
            data << bytes.rdbuf();
            content.bundles[path.substr(0, path.find('/'))].files[path] = data.str();
        }
        return content;
    }

    // path -> bytes of every file, for the version path ("/1.4/57/2/").
    std::map<std::string, std::string> Files(const std::string& versionPath) const {
        std::map<std::string, std::string> files;
        std::string list;
        for (const auto& [name, bundle] : bundles) {
            const std::string bytes = AssetDelivery::AssetBundle::Pack(bundle.files);
            list += std::string(list.empty() ? "" : ",") + "{\"name\":\"" + name + "\",\"file\":\"" + name +
                    ".bundle\",\"sha256\":\"" + Content::Sha256Hex(bytes) +
                    "\",\"size\":" + std::to_string(bytes.size()) +
                    ",\"labels\":[\"default\"],\"retryCount\":" + std::to_string(bundle.retryCount) +
                    ",\"timeout\":" + std::to_string(bundle.timeout) + "}";
            files[versionPath + name + ".bundle"] = bundle.servedBytes.empty() ? bytes : bundle.servedBytes;
        }
        const std::string catalog = "{\"format\":1,\"assets\":[" + assets + "],\"bundles\":[" + list + "]}";
        files[versionPath + "catalog.json"] = catalog;
        files[versionPath + "catalog.hash"] = Content::Sha256Hex(catalog) + "\n";
        return files;
    }

    void PublishOn(LoopbackServer& server, const std::string& versionPath) const {
        for (auto& [path, bytes] : Files(versionPath)) server.Serve(path, bytes);
    }
    void PublishIn(const std::filesystem::path& folder, const std::string& versionPath) const {
        for (auto& [path, bytes] : Files(versionPath)) {
            const std::filesystem::path file = folder.string() + path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << bytes;
        }
    }
};

}  // namespace Halvorn::AssetManagement::testing
