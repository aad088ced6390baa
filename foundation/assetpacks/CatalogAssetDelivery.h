#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/assetpacks/DownloadSizeAsyncOperation.h"

namespace Halvorn::AssetDelivery {

// Which bundle names are asset packs (the built-in resource "AssetPacks").
class AssetPackBundleConfig {
  public:
    static constexpr const char* FILENAME = "AssetPacks";
    static constexpr const char* PATH = "Assets/Resources/AssetPacks.asset";

    std::optional<std::vector<std::string>> packs;

    bool IsPack(const std::string& assetPackName) const;
};

// Lets the content treat asset-pack bundles like any other. This platform has
// no asset-pack delivery and the build carries no "AssetPacks" resource, so
// no bundle is a pack and every size query is done at once with 0 bytes.
class CatalogAssetDelivery {
  public:
    // The effective paths (or addresses) of the bundles a content key depends on.
    using DependencyResolver = std::function<std::vector<std::string>(const std::string& key)>;

    // Sets the switch of the blocking bundle provider.
    static void handleSynchronously(bool value);
    // Looks the configuration up once per process.
    static void TryInitialize();
    static bool IsPack(const std::string& name);
    static std::shared_ptr<Operations::DownloadSizeAsyncOperation> GetDownloadSizeAsync(
        const std::string& key);
    static std::shared_ptr<Operations::DownloadSizeAsyncOperation> GetDownloadSizeAsync(
        const std::vector<std::string>& keys);

    // The content catalog's dependency lookup (none: no key has dependencies).
    static void SetDependencyResolver(DependencyResolver resolver);
    // The file name without folder and extension of a path or address.
    static std::string FileStem(const std::string& path);

    static const AssetPackBundleConfig* config();
    static bool isInitialized();
};

}  // namespace Halvorn::AssetDelivery
