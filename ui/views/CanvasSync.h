#pragma once

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

// Puts every canvas on `above` and below it over `other` by the given gaps of
// sorting order and plane distance.
void SyncCanvasesAbove(engine::GameObject& above, const engine::Canvas& other, int sortingOrderGap,
                       float planeDistanceGap);
