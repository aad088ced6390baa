#pragma once

namespace Halvorn::AssetManagement {

// The key prefixes of content assets and scenes.
struct AssetBundleConstants {
    static constexpr const char* ASSET_BUNDLE_ASSETS_PATH = "Assets/AssetBundles/";
    static constexpr const char* ASSET_BUNDLE_SCENE_PATH = "Assets/AssetBundles/Scenes/";
};

// The library's own constants; nothing in the running game reads them.
struct Package {
    static constexpr const char* Name = "AssetManagement";
    static constexpr const char* MenuPrefix = "Halvorn/AssetManagement";
};

}  // namespace Halvorn::AssetManagement
