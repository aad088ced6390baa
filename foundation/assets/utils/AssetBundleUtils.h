#pragma once

#include <string>

#include "foundation/assets/AssetType.h"

namespace Halvorn::AssetManagement::Utils {

// How short asset names become keys of the content catalog.
class AssetBundleUtils {
  public:
    // The extensions the content gives text assets, data assets, object
    // templates and scenes.
    static constexpr const char* kTextExtension = "txt";
    static constexpr const char* kDataExtension = "asset";
    static constexpr const char* kTemplateExtension = "prefab";
    static constexpr const char* kSceneExtension = "scene";

    // "Assets/AssetBundles/" joined with the name, its last segment's
    // extension replaced by the one of the requested kind (none: unchanged).
    static std::string GetAssetPath(const std::string& assetName, const AssetType& type);
    template <class T>
    static std::string GetAssetPath(const std::string& assetName) {
        return GetAssetPath(assetName, AssetType::Of<T>());
    }
    // The extension for a kind of asset, or "" for none.
    static std::string GetAssetExtension(AssetKind kind);
    static std::string GetScenePath(const std::string& sceneName);

    // A canonical key: relative, "/"-separated, no empty, "." or ".."
    // segment, no backslash, no NUL. Addresses from content, catalogs and
    // preferences are used only when they pass.
    static bool IsCanonicalKey(const std::string& key);
};

}  // namespace Halvorn::AssetManagement::Utils
