/*
 * Answers asset, instance and scene requests from the built-in resources and the engine's scene
 * loader. Resources and templates start as package operations: the blocking calls wait on the
 * handle and return a raw pointer, while the asynchronous ones wrap the handle in a request and
 * return at once. An asynchronous scene load gets an operation made here, which the engine's
 * result completes; the blocking scene load uses no operation at all.
 */
#include "foundation/assets/ResourcesAssetService.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/CatalogAssetRequest.h"

namespace Halvorn::AssetManagement {

engine::Object* ResourcesAssetService::LoadAssetObject(const std::string& name, const AssetType& type) {
    return package_.LoadResourceAsync(name, type).WaitForCompletion();
}

std::shared_ptr<IAssetRequest> ResourcesAssetService::LoadAssetObjectAsync(const std::string& name,
                                                                           const AssetType& type) {
    return std::make_shared<AssetRequest>(package_.LoadResourceAsync(name, type));
}

void ResourcesAssetService::LoadScene(const std::string& name) {
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single);
}

std::shared_ptr<IAssetRequest> ResourcesAssetService::LoadSceneAsync(const std::string& name,
                                                                     engine::LoadSceneMode mode) {
    // The engine's load completes an operation of our own, so the request
    // reads like any other; a scene load has no asset.
    auto op = std::make_shared<Content::AsyncOperation>();
    op->debugName = name;
    const std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(name, mode);
    if (!load) {
        // The status has to be set before Complete(), because an operation that finishes with None
        // is turned into Succeeded.
        op->status = AsyncOperationStatus::Failed;
        op->Complete();
    } else if (load->isDone()) {
        op->status = load->succeeded() ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
        op->Complete();
    } else {
        // The handler owns a copy of op, so the operation outlives a caller that drops its request
        // early. If the operation was released meanwhile, Complete() replaces the status set here
        // with Failed.
        load->completed.Add([op](engine::AsyncOperation& done) {
            op->status = done.succeeded() ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
            op->Complete();
        });
    }
    return std::make_shared<AssetRequest>(AsyncOperationHandle(op));
}

engine::GameObject* ResourcesAssetService::Instantiate(const std::string& name, engine::Transform* parent,
                                                       bool worldPositionStays) {
    const AsyncOperationHandle handle =
        package_.InstantiateResourceAsync(name, parent ? parent->gameObject() : nullptr, worldPositionStays);
    // The cast gives null both for a failed operation and for a result that is no GameObject, so
    // both end in the exception below.
    auto* instance = dynamic_cast<engine::GameObject*>(handle.WaitForCompletion());
    if (!instance)
        throw AssetNotFoundException(name, handle.OperationException());
    return instance;
}

std::shared_ptr<IAssetRequestOf<engine::GameObject>> ResourcesAssetService::InstantiateAsync(
    const std::string& name, engine::Transform* parent, bool worldPositionStays) {
    // Nothing is waited for here, so a missing template does not throw as in Instantiate; it shows
    // as a finished request whose asset is null.
    return std::make_shared<TypedAssetRequest<engine::GameObject>>(
        std::make_shared<AssetRequest>(package_.InstantiateResourceAsync(
            name, parent ? parent->gameObject() : nullptr, worldPositionStays)));
}

}  // namespace Halvorn::AssetManagement
