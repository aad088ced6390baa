#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a drawn UI tree. A root canvas in a screen mode covers the
// screen: its rectangle is the screen size divided by the scale factor, and
// world units are screen pixels (overlay) or sit planeDistance in front of its
// camera (camera mode; overlay when it has no camera). Canvases draw in
// sorting order, lowest first; a nested canvas draws with its parent's order
// unless it overrides sorting.
class Canvas : public Component {
  public:
    Canvas() { receivesFrameCalls_ = false; }
    Canvas(const Canvas& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
    void RemapReferences(const CloneMap& map) override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    bool overrideSorting = false;
    int sortingLayerID = 0;
    float planeDistance = 100;
    float referencePixelsPerUnit = 100;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas draws with (its own when root or overriding, else its parent canvas's).
    int renderOrder() const;
    // The part of the screen this canvas covers, in pixels.
    Rect pixelRect() const;
    // The camera screen points go through: null for overlay (or camera mode without a camera).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Sizes and places a root canvas for the current screen.
    void UpdateRootRect();

    void OnEnable() override;
    void OnDisable() override;

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& all();
    // Root canvases sorted by sorting order (stable for equal orders).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Places every enabled root canvas for the current screen.
    static void UpdateAllRootRects();

  private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine
