/*
 * Shows an item's sprite in an image and ties the sprite's load to that image. The first icon
 * starts the load through the shared reference, and later ones join it while it is valid.
 */
#include "state/items/components/ItemDataComponentDescriptions.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"

engine::Image* SpriteIconComponentDescription::GetOrCreateImage(engine::Transform& parent) const {
    engine::GameObject* object = parent.gameObject();
    if (engine::Image* image = object->GetComponent<engine::Image>())
        return image;
    auto* image = object->AddComponent<engine::Image>();
    image->preserveAspect = true;
    return image;
}

void SpriteIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    engine::Image* image = GetOrCreateImage(parent);
    Halvorn::AssetManagement::AsyncOperationHandle handle;
    if (spriteReference.IsValid()) {
        // Another icon of this item already loads the sprite: share that load.
        handle = spriteReference.OperationHandle();
        // Adds a hold for this image, so that destroying another icon does not end the load under
        // it.
        handle.Acquire();
    } else {
        handle = spriteReference.LoadAssetAsync<engine::Sprite>();
    }
    // Blocks until the load ends; a result that is no sprite becomes null and clears the image.
    auto* sprite = dynamic_cast<engine::Sprite*>(handle.WaitForCompletion());
    // The load holds the sprite; the image shares it without owning it.
    image->SetSprite(
        sprite ? std::shared_ptr<const engine::Sprite>(std::shared_ptr<const engine::Sprite>(), sprite)
               : nullptr);
    // Attached even when no sprite came back, so the hold taken above is still tied to the image.
    Halvorn::AssetManagement::Utils::ImageExtensions::AttachAsyncAction(*image, handle);
}
