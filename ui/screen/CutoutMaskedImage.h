#pragma once

#include "engine/routines/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
class Mask;
}

// An image meant to show only outside its parent's mask (a cut-out). Its
// material copy compares the stencil with "not equal"; the 2D renderer has no
// stencil, so it draws the image whole. The first mask above is switched off
// when the image is made and on again one frame after it starts, which gives
// the mask a fresh stencil once the image is in place.
class CutoutMaskedImage : public engine::Cloneable<CutoutMaskedImage, engine::Image> {
  public:
    // The comparison function of the image's stencil test: 6 is not-equal.
    static constexpr int kStencilCompNotEqual = 6;
    int stencilComp = kStencilCompNotEqual;

    engine::Mask* parentMask() const { return parentMask_.Get(); }

    void Awake() override;
    void Start() override;

  private:
    engine::Routine EnableMaskNextFrame();

    engine::Ref<engine::Mask> parentMask_;
};

// A graphic that draws nothing but still takes the pointer: an invisible tap target.
class NonDrawingGraphic : public engine::Cloneable<NonDrawingGraphic, engine::NonDrawingGraphic> {};
