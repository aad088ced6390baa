/*
 * Turns a short name into a catalog key, starts the operation through the proxy, and then either
 * blocks on it or wraps it in a request. Blocking asset loads and instantiations throw when they
 * end with nothing, whereas a request just ends with a null asset. Scene loads do not throw here
 * in either form.
 */
#include "foundation/assets/CatalogAssetService.h"

#include "engine/scene/GameObject.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/CatalogAssetRequest.h"
#include "foundation/assets/CatalogProxy.h"
#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/assets/utils/SceneObjectExtensions.h"

namespace Halvorn::AssetManagement {

using Utils::AssetBundleUtils;

CatalogAssetService::CatalogAssetService() : catalog_(std::make_shared<CatalogProxy>()) {}

CatalogAssetService::CatalogAssetService(std::shared_ptr<ICatalogProxy> catalog)
    : catalog_(std::move(catalog)) {}

engine::Object* CatalogAssetService::LoadAssetObject(const std::string& name, const AssetType& type) {
    const AsyncOperationHandle handle =
        catalog_->LoadAssetAsync(AssetBundleUtils::GetAssetPath(name, type), type);
    engine::Object* asset = handle.WaitForCompletion();
    // A missing key, unreadable content and an asset of another class all arrive here as null; the
    // operation's own exception goes along as the inner one to tell them apart.
    if (!asset)
        throw AssetNotFoundException(name, handle.OperationException());
    return asset;
}

std::shared_ptr<IAssetRequest> CatalogAssetService::LoadAssetObjectAsync(const std::string& name,
                                                                         const AssetType& type) {
    return std::make_shared<CatalogAssetRequest>(
        catalog_->LoadAssetAsync(AssetBundleUtils::GetAssetPath(name, type), type));
}

void CatalogAssetService::LoadScene(const std::string& name) {
    // The outcome is not looked at: for a scene the catalog does not list, the call returns
    // normally and the active scene stays.
    catalog_->LoadSceneAsync(AssetBundleUtils::GetScenePath(name), engine::LoadSceneMode::Single, true, 100)
        .WaitForCompletion();
}

std::shared_ptr<IAssetRequest> CatalogAssetService::LoadSceneAsync(const std::string& name,
                                                                   engine::LoadSceneMode mode) {
    return std::make_shared<CatalogAssetRequest>(
        catalog_->LoadSceneAsync(AssetBundleUtils::GetScenePath(name), mode, true, 100));
}

engine::GameObject* CatalogAssetService::Instantiate(const std::string& name, engine::Transform* parent,
                                                     bool worldPositionStays) {
    const AsyncOperationHandle handle = catalog_->InstantiateAsync(
        AssetBundleUtils::GetAssetPath<engine::GameObject>(name), parent, worldPositionStays, true);
    // The cast gives null both when there is no result and when the result is no scene object, so
    // one check covers both.
    auto* instance = dynamic_cast<engine::GameObject*>(handle.WaitForCompletion());
    if (!instance)
        throw AssetNotFoundException(name, handle.OperationException());
    // Hands this hold on the operation to the new object. Without it nothing would release the
    // template's load when the object is destroyed.
    Utils::SceneObjectExtensions::AttachAsyncAction(*instance, handle);
    return instance;
}

std::shared_ptr<IAssetRequestOf<engine::GameObject>> CatalogAssetService::InstantiateAsync(
    const std::string& name, engine::Transform* parent, bool worldPositionStays) {
    // The inner request holds the operation; the outer one adds the typed view. No release action
    // is attached to the new object here.
    return std::make_shared<TypedAssetRequest<engine::GameObject>>(
        std::make_shared<CatalogAssetRequest>(catalog_->InstantiateAsync(
            AssetBundleUtils::GetAssetPath<engine::GameObject>(name), parent, worldPositionStays, true)));
}

}  // namespace Halvorn::AssetManagement
