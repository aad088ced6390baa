#pragma once

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Something drawn in the scene outside the canvases: it has an on/off flag
// (the component's enabled flag), a sorting layer and a sorting order (higher
// draws over lower). Scene renderers draw under every screen-overlay canvas.
// A plain Renderer draws nothing: it reports its box in world space, which the
// bounds utilities read.
class Renderer : public Component {
  public:
    Renderer() { receivesFrameCalls_ = false; }
    Renderer(const Renderer& other)
        : Component(other),
          sortingOrder(other.sortingOrder),
          sortingLayerID(other.sortingLayerID),
          bounds(other.bounds) {
        receivesFrameCalls_ = false;
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Renderer>(*this); }

    int sortingOrder = 0;
    int sortingLayerID = 0;
    // The box the renderer covers in world space.
    Bounds bounds;

    void OnEnable() override;
    void OnDisable() override;
    // Enabled renderers on active objects, by sorting layer then order (stable).
    static std::vector<Renderer*> InDrawOrder();
};

// A sprite in world space, centred on its object: pixelsPerUnit pixels of the
// picture make one world unit, scaled by the object's transform.
class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other)
        : Renderer(other), sprite(other.sprite), color(other.color), pixelsPerUnit(other.pixelsPerUnit) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    float pixelsPerUnit = 100;
};

}  // namespace engine
