/*
 * Connects asset references to scene objects and images, with variants that return a handle at
 * once and variants that wait for the result. The transform and image helpers attach the operation
 * to the scene object, so that its release need not be handled by the caller. InstantiateSync and
 * LoadReferenceObject attach nothing and return just the object.
 */
#include "foundation/assets/utils/AssetReferenceExtensions.h"

#include "foundation/assets/ui/AsyncOperationActionImageBehaviour.h"
#include "foundation/assets/utils/SceneObjectExtensions.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::AssetManagement::Utils {

engine::GameObject* AssetReferenceExtensions::InstantiateSync(AssetReference& reference,
                                                              engine::Transform* parent,
                                                              bool instantiateInWorldSpace) {
    // The cast gives null when the operation yields nothing or an object of another class.
    return dynamic_cast<engine::GameObject*>(
        reference.InstantiateAsync(parent ? parent->gameObject() : nullptr, instantiateInWorldSpace)
            .WaitForCompletion());
}

AsyncOperationHandle TransformExtensions::InstantiateReferenceAsync(engine::Transform& transform,
                                                                    AssetReference* reference) {
    if (!reference)
        return {};
    AsyncOperationHandle handle = reference->InstantiateAsync(transform.gameObject(), false);
    SceneObjectExtensions::AttachAsyncAction(*transform.gameObject(), handle);
    return handle;
}

AsyncOperationHandle TransformExtensions::InstantiateReference(engine::Transform& transform,
                                                               AssetReference* reference) {
    AsyncOperationHandle handle = InstantiateReferenceAsync(transform, reference);
    handle.WaitForCompletion();
    return handle;
}

void ImageExtensions::AttachAsyncAction(engine::Image& image, const AsyncOperationHandle& handle) {
    // Each call adds a new component, whose Initialize first retires an earlier one for the same
    // image, so repeated calls do not pile up loads.
    image.gameObject()->AddComponent<UI::AsyncOperationActionImageBehaviour>()->Initialize(image, handle);
}

void ImageExtensions::LoadSprite(engine::Image& image, AssetReference& reference) {
    // A reference of balance data is shared by every view that shows it: one that already holds
    // its load (a list shown a second time) gives the image one more holder of that load.
    AsyncOperationHandle handle;
    if (reference.IsValid()) {
        handle = reference.OperationHandle();
        // Every attached action releases once, so this image needs a hold of its own; without it,
        // the first view to go would take away a load that others still show.
        handle.Acquire();
    } else {
        handle = reference.LoadAssetAsync<engine::Sprite>();
    }
    // This releases the image's previous load. If that is the same shared load, the Acquire above
    // has already added the new hold, so the load is not dropped in between.
    AttachAsyncAction(image, handle);
    // A null result or an object that is not a sprite clears the image.
    auto* sprite = dynamic_cast<engine::Sprite*>(handle.WaitForCompletion());
    // The load holds the sprite; the image shares it without owning it.
    image.SetSprite(
        sprite ? std::shared_ptr<const engine::Sprite>(std::shared_ptr<const engine::Sprite>(), sprite)
               : nullptr);
}

}  // namespace Halvorn::AssetManagement::Utils

engine::Object* AssetUtils::LoadReferenceObject(Halvorn::AssetManagement::AssetReference* reference,
                                                const Halvorn::AssetManagement::AssetType& type) {
    if (!reference)
        throw Halvorn::ArgumentNullException("reference");
    // The requested type matters just for a new load. A load the reference already holds gains a
    // holder and is waited for, and its object comes back whatever type it was loaded as.
    if (reference->IsValid()) {
        const Halvorn::AssetManagement::AsyncOperationHandle& handle = reference->OperationHandle();
        handle.Acquire();
        return handle.WaitForCompletion();
    }
    return reference->LoadAssetAsync(type).WaitForCompletion();
}
