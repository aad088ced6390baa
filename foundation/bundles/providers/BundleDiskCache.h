#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/FileError.h"

namespace Halvorn::AssetDelivery {

// The asset-bundle cache on disk: "AssetBundleCache" in the data folder. It
// keeps each downloaded bundle by name and SHA-256, so that a bundle already
// fetched is loaded again without the network, and the content folders built
// from a catalog's bundles.
class BundleDiskCache {
  public:
    static constexpr const char* kFolderName = "AssetBundleCache";

    static std::filesystem::path Folder();
    // The cache is a plain folder: always ready.
    static bool IsReady() { return true; }
    // Deletes the whole cache (only strictly inside the data folder, following
    // no links). True when it is gone afterwards.
    static bool Clear();

    // A bundle name may be stored when it is one plain file-name segment.
    static bool IsValidName(const std::string& name);
    static bool IsSha256(const std::string& hash);

    static std::filesystem::path BundlePath(const std::string& name, const std::string& hash);
    static bool Has(const std::string& name, const std::string& hash);
    // The stored bytes when they still match the hash; a damaged copy is removed.
    static std::optional<std::string> Read(const std::string& name, const std::string& hash);
    static engine::FileError Store(const std::string& name, const std::string& hash,
                                   const std::string& bytes);

    // Where the files of the catalog with this hash are laid out for the content package.
    static std::filesystem::path ContentFolder(const std::string& catalogHash);
};

}  // namespace Halvorn::AssetDelivery
