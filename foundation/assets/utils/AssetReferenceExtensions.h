#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/assets/content/AssetReference.h"

namespace Halvorn::AssetManagement::Utils {

// Blocking loads and instantiations through asset references.
class AssetReferenceExtensions {
  public:
    // Nothing (no load started) when the key is not valid; else the
    // reference's own load, waited for. The reference holds it afterwards.
    template <class T>
    static T* LoadAssetSync(AssetReference& reference) {
        if (!reference.RuntimeKeyIsValid())
            return nullptr;
        return dynamic_cast<T*>(reference.LoadAssetAsync<T>().WaitForCompletion());
    }
    // No release is attached to the new object.
    static engine::GameObject* InstantiateSync(AssetReference& reference, engine::Transform* parent,
                                               bool instantiateInWorldSpace);
    template <class T>
    static T* InstantiateSync(AssetReference& reference, engine::Transform* parent,
                              bool instantiateInWorldSpace) {
        engine::GameObject* instance = InstantiateSync(reference, parent, instantiateInWorldSpace);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
};

class TransformExtensions {
  public:
    // An empty handle without a reference; otherwise the instantiation under
    // the transform, released when the transform's own object is destroyed.
    static AsyncOperationHandle InstantiateReferenceAsync(engine::Transform& transform,
                                                          AssetReference* reference);
    // The same, waited for.
    static AsyncOperationHandle InstantiateReference(engine::Transform& transform, AssetReference* reference);
};

class ImageExtensions {
  public:
    // Holds the sprite's load on the image; a second sprite on the same image
    // releases the first.
    static void AttachAsyncAction(engine::Image& image, const AsyncOperationHandle& handle);
    // Starts the reference's sprite load (or, when the reference already holds one, takes one
    // more holder of it), attaches it to the image, waits and shows the sprite.
    static void LoadSprite(engine::Image& image, AssetReference& reference);
};

}  // namespace Halvorn::AssetManagement::Utils

// The game's blocking load of a reference: a reference that already holds a
// load gets one more holder of it instead of a second load.
struct AssetUtils {
    // Throws Halvorn::ArgumentNullException("reference") without a reference.
    template <class T>
    static T* LoadReference(Halvorn::AssetManagement::AssetReference* reference) {
        return dynamic_cast<T*>(LoadReferenceObject(reference, Halvorn::AssetManagement::AssetType::Of<T>()));
    }
    static engine::Object* LoadReferenceObject(Halvorn::AssetManagement::AssetReference* reference,
                                               const Halvorn::AssetManagement::AssetType& type);
};
