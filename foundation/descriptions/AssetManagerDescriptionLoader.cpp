/*
 * Turns a path into a description through the asset manager, mapping the two expected load
 * failures to null so that a caller can treat them as "no such description".
 */
#include "foundation/descriptions/AssetManagerDescriptionLoader.h"

#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Descriptions {

AssetManagerDescriptionLoader::AssetManagerDescriptionLoader(
    std::shared_ptr<AssetManagement::IAssetManager> manager)
    : assetManager(std::move(manager)) {}

const Description* AssetManagerDescriptionLoader::LoadDescriptionAsset(const std::string& path) {
    // Checked outside the try block, so an empty path reaches the caller as an exception and not
    // as null.
    if (path.empty())
        throw ArgumentException("value of 'path' cannot be empty.");
    try {
        return assetManager->LoadAsset<Description>(path);
    } catch (const AssetManagement::AssetNotFoundException&) {
        return nullptr;
    } catch (const AssetManagement::AssetLoadFailedException&) {
        return nullptr;
    }
}

}  // namespace Halvorn::Descriptions
