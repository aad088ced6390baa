#pragma once

#include "engine/scene/Component.h"
#include "foundation/assets/content/AssetReference.h"

// Shows a picture of the bundle on the image of its object once the object wakes: the parts of
// site looks and area templates are pictures. The picture's load is shared with every other
// image showing it and let go when this image goes.
class LookPicture : public engine::Cloneable<LookPicture> {
  public:
    LookPicture() { receivesFrameCalls_ = false; }

    Halvorn::AssetManagement::AssetReference spriteReference;

    void Awake() override;
};
