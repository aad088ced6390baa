#pragma once

#include <functional>
#include <optional>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// What a graphic draws under: the camera its canvas uses (null for overlay),
// the alpha of the canvas groups above and the clip of the masks above.
struct UiDrawContext {
    const Camera* camera = nullptr;
    float alpha = 1;
    std::optional<Rect> clip;
    // Local to screen, when the walk knows it (no rotation, no camera).
    const Affine2D* toScreen = nullptr;
};

// Something drawn on a canvas and hit by the pointer: it covers its rect
// transform's rectangle. raycastTarget off lets the pointer through.
class Graphic : public Component {
  public:
    Graphic() { receivesFrameCalls_ = false; }
    Graphic(const Graphic& other);

    Color color = Color::white();
    // Multiplied in when drawing: the state tint a selectable puts on its target.
    Color tint = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // Appends what it draws, in screen pixels.
    virtual void Draw(const UiDrawContext& context, DrawList& out) const = 0;
    // Whether a point in the local space of its rectangle hits it.
    virtual bool HitTest(Vector2 localPoint) const;

    // The rectangle on screen, in pixels (bounding box of the corners).
    Rect ScreenRect(const Camera* camera) const;
    Rect ScreenRect(const UiDrawContext& context) const;
    // Where a local rectangle lies on screen: a point of its own space mapped
    // through the transforms (and the camera); ToScreenQuad answers the quad
    // always, ScreenQuadOf only when it is not upright (rotated or mirrored).
    Vector2 LocalToScreen(const UiDrawContext& context, Vector2 local) const;
    ScreenQuad ToScreenQuad(const UiDrawContext& context, const Rect& local) const;
    std::optional<ScreenQuad> ScreenQuadOf(const UiDrawContext& context, const Rect& local) const;

    // Measures a line of text; the renderer in use installs its measurer
    // (the default estimates from the font size).
    using TextMeasurer = std::function<Vector2(const TextRun&)>;
    static void SetTextMeasurer(TextMeasurer measurer);
    static Vector2 MeasureText(const TextRun& run);
    // Changes whenever another measurer is installed (cached text sizes then go stale).
    static int MeasurerGeneration();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Asks the layout around this graphic to be rebuilt (its size changed).
    void SetLayoutDirty();
};

// A graphic that draws nothing and only catches the pointer.
class NonDrawingGraphic : public Cloneable<NonDrawingGraphic, Graphic> {
  public:
    void Draw(const UiDrawContext&, DrawList&) const override {}
};

}  // namespace engine
