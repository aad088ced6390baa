#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/assets/content/Sha256.h"
#include "foundation/bundles/providers/AssetBundle.h"
#include "foundation/bundles/testing/LoopbackServer.h"

namespace Halvorn::AssetManagement::testing {

// Content as a server publishes it under one version path: text assets
// spread over bundles, the catalog listing them and the catalog's hash.
class PublishedContent {
  public:
    struct Bundle {
        std::map<std::string, std::string> texts;  // address ("Texts/Greeting") -> text
        int retryCount = 0;
        int timeout = 0;
        // Served in place of the packed bytes when set (the catalog keeps the real hash).
        std::string servedBytes;
    };

    std::map<std::string, Bundle> bundles;  // name -> bundle

    // path -> bytes of every file, for the version path ("/1.4/57/2/").
    std::map<std::string, std::string> Files(const std::string& versionPath) const {
        std::map<std::string, std::string> files;
        std::string assets;
        std::string list;
        for (const auto& [name, bundle] : bundles) {
            std::map<std::string, std::string> packed;
            for (const auto& [address, text] : bundle.texts) {
                const std::string file = address + ".txt";
                packed[file] = text;
                assets += std::string(assets.empty() ? "" : ",") + "{\"key\":\"Assets/AssetBundles/" +
                          address + ".txt\",\"file\":\"" + file + "\",\"sha256\":\"" +
                          Content::Sha256Hex(text) + "\"}";
            }
            const std::string bytes = AssetDelivery::AssetBundle::Pack(packed);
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
