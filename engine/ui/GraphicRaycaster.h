#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

// Put on a canvas to let the pointer hit its graphics. ignoreReversedGraphics
// and blocking objects of 3D raycasters have no meaning in this 2D engine.
class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
  public:
    GraphicRaycaster() { receivesFrameCalls_ = false; }

    // Every graphic under a screen point on canvases with an enabled raycaster,
    // topmost first: higher sorting order first, then later drawn first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine
