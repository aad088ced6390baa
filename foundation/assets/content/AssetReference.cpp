/*
 * Loads or instantiates the asset that runtimeKey names, first turning the key into a path for the
 * wanted type. A load is kept in operation_ and blocks another one until ReleaseAsset, while
 * instances leave no trace here.
 */
#include "foundation/assets/content/AssetReference.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/utils/AssetBundleUtils.h"

namespace Halvorn::AssetManagement {

bool AssetReference::RuntimeKeyIsValid() const {
    return Utils::AssetBundleUtils::IsCanonicalKey(runtimeKey);
}

AsyncOperationHandle AssetReference::LoadAssetAsync(const AssetType& type) {
    if (operation_.IsValid()) {
        engine::Log::Error("Attempting to load the asset reference '" + runtimeKey +
                           "' that has already been loaded. Use its operation handle instead.");
        return {};
    }
    // The returned copy adds no holder: calling Release() on it gives up the reference's own hold.
    operation_ = package().LoadAssetAsync(Utils::AssetBundleUtils::GetAssetPath(runtimeKey, type), type);
    return operation_;
}

AsyncOperationHandle AssetReference::InstantiateAsync(engine::GameObject* parent,
                                                      bool instantiateInWorldSpace) {
    return package().InstantiateAsync(Utils::AssetBundleUtils::GetAssetPath<engine::GameObject>(runtimeKey),
                                      parent, instantiateInWorldSpace, true);
}

void AssetReference::ReleaseAsset() {
    if (operation_.IsValid())
        operation_.Release();
    // Cleared even if the operation was already released elsewhere.
    operation_ = {};
}

}  // namespace Halvorn::AssetManagement
