#include "meta/rendering/LookPicture.h"

#include "engine/ui/Image.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"

void LookPicture::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image || !spriteReference.RuntimeKeyIsValid())
        return;
    // A reference of its own per image, so each image holds one load of the shared picture.
    Halvorn::AssetManagement::AssetReference own(spriteReference.runtimeKey);
    Halvorn::AssetManagement::Utils::ImageExtensions::LoadSprite(*image, own);
}
