/*
 * Awake finds the mask and turns it off; Start then queues the routine that turns it back on
 * through the same stored reference.
 */
#include "ui/screen/CutoutMaskedImage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"

void CutoutMaskedImage::Awake() {
    engine::GameObject* above = gameObject()->parent();
    // The search begins at the parent, so a mask on the image's own object is passed over.
    parentMask_ = above ? above->GetComponentInParent<engine::Mask>(true) : nullptr;
    if (engine::Mask* mask = parentMask_.Get())
        mask->SetEnabled(false);
}

void CutoutMaskedImage::Start() {
    StartRoutine(EnableMaskNextFrame());
}

engine::Routine CutoutMaskedImage::EnableMaskNextFrame() {
    co_yield engine::NextFrame{};
    if (engine::Mask* mask = parentMask_.Get())
        mask->SetEnabled(true);
}
