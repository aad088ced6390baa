#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

// Shows a sprite (or a flat colour when the sprite has no picture or there is
// none) in its rectangle, turned and scaled with its transform. Sliced images
// keep the sprite's border crisp and stretch the middle; tiled images repeat
// the sprite at its size; filled images show fillAmount of the picture from
// the fill origin, along an axis or turning round a centre (the radial fills
// of timer rings); preserveAspect fits the sprite's shape inside the rectangle.
class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal fills start at the left (0) or right (1); vertical at the bottom (0) or top (1).
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect = false;
    // Sprite pixels per UI unit for sliced borders and tiles (2 draws them at half size).
    float pixelsPerUnitMultiplier = 1;
    // Stencil reference of the image's own material copy (cut-out masks set it; the 2D renderer ignores it).
    int stencilReference = 0;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    // The part of the rectangle the picture covers after preserveAspect (local space).
    Rect DrawRect() const;

    void Draw(const UiDrawContext& context, DrawList& out) const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return sprite_ ? sprite_->size().x : 0; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return sprite_ ? sprite_->size().y : 0; }
    float flexibleHeight() const override { return -1; }

  private:
    struct Mesh;
    void BuildMesh(const Rect& local, Mesh& mesh) const;

    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
