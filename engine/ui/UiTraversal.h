#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// A graphic in drawing order, with what the objects above it say about it.
struct UiVisit {
    Graphic* graphic;
    const Canvas* canvas;
    const Camera* camera;
    int sortingOrder;
    // Its place in the whole frame's drawing (later draws over earlier).
    int depth;
    float alpha;
    std::optional<Rect> clip;
    bool blocksRaycasts;
    // False for a mask's own graphic hidden by showMaskGraphic.
    bool visible;
    // The graphic's local space to the screen, when the walk could keep it
    // (no rotation on the way, screen-overlay canvas); null otherwise.
    const Affine2D* toScreen;
};

// Walks every enabled canvas's graphics in drawing order: canvas batches by
// sorting order (a nested canvas that overrides sorting is a batch of its
// own), and within a batch the hierarchy depth first, parents before children.
// Only active objects and enabled graphics are visited.
void VisitUi(const std::function<void(const UiVisit&)>& visit);

}  // namespace engine
