/*
 * Builds catalog keys by string work alone: a name is joined to a fixed folder, then given the
 * extension of its kind. The check for canonical keys stands apart, and the path builders return
 * their result without calling it.
 */
#include "foundation/assets/utils/AssetBundleUtils.h"

#include "foundation/assets/AssetBundleConstants.h"

namespace Halvorn::AssetManagement::Utils {
namespace {

std::string JoinPaths(const std::string& folder, const std::string& name) {
    if (name.empty())
        return folder;
    // A name with a leading slash replaces the folder instead of being joined to it.
    if (!name.empty() && name.front() == '/')
        return name;
    if (!folder.empty() && folder.back() != '/')
        return folder + "/" + name;
    return folder + name;
}

}  // namespace

std::string AssetBundleUtils::GetAssetExtension(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
            return kTextExtension;
        case AssetKind::Data:
            return kDataExtension;
        case AssetKind::SceneObject:
            return kTemplateExtension;
        case AssetKind::Other:
            return "";
    }
    return "";
}

std::string AssetBundleUtils::GetAssetPath(const std::string& assetName, const AssetType& type) {
    std::string path = JoinPaths(AssetBundleConstants::ASSET_BUNDLE_ASSETS_PATH, assetName);
    const std::string extension = GetAssetExtension(type.kind);
    if (extension.empty())
        return path;
    // A dot counts as an extension only after the last slash: as text, "A.b/Foo" ends in
    // "A.b/Foo.txt". A dot inside the name is cut too, so "Foo.v2" ends in "Foo.txt".
    const std::size_t segment = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (segment == std::string::npos || dot > segment))
        path.erase(dot);
    return path + "." + extension;
}

std::string AssetBundleUtils::GetScenePath(const std::string& sceneName) {
    // The extension is added without removing one already there, so callers pass the bare scene
    // name.
    return JoinPaths(AssetBundleConstants::ASSET_BUNDLE_SCENE_PATH, sceneName) + "." + kSceneExtension;
}

bool AssetBundleUtils::IsCanonicalKey(const std::string& key) {
    if (key.empty() || key.front() == '/')
        return false;
    if (key.find('\\') != std::string::npos || key.find('\0') != std::string::npos)
        return false;
    if (key.size() >= 2 && key[1] == ':')
        return false;  // a drive letter
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: in "a/b/" start goes 0, 2, 4, and
    // the segment at 4 is empty. For "a/b" it goes 0, 2, 4 and stops past the size of 3.
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        const std::string_view segment(key.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace Halvorn::AssetManagement::Utils
