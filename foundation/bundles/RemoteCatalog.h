#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvorn::AssetManagement {

// One bundle that a remote catalog lists.
struct RemoteBundle {
    std::string name;  // a plain file-name segment
    std::string file;  // canonical path under the catalog's location
    std::string sha256;
    std::int64_t size = 0;
    std::vector<std::string> labels;  // "default" when the catalog names none
    int timeout = 0;
    int retryCount = 0;
    int redirectLimit = 0;
};

// The catalog that a content server publishes: our content catalog (its
// "assets" and "resources", whose files lie inside the bundles) plus a
// "bundles" list:
//   {"bundles": [{"name": "balance", "file": "balance.bundle", "sha256": "...",
//                 "size": 1234, "labels": ["default"], "timeout": 10,
//                 "retryCount": 2, "redirectLimit": 4}], "assets": [...], ...}
// A catalog with a bundle that breaks a rule is refused whole.
class RemoteCatalog {
  public:
    static std::optional<RemoteCatalog> Parse(const std::string& text, std::string* error);

    std::vector<const RemoteBundle*> BundlesWithLabel(const std::string& label) const;

    std::string text;
    std::vector<RemoteBundle> bundles;
    bool hasResources = false;
};

}  // namespace Halvorn::AssetManagement
