/*
 * Copies one canvas's order and distance, plus the gaps, to a whole object tree, inactive canvases
 * included; nested canvases all get equal values.
 */
#include "ui/views/CanvasSync.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

void SyncCanvasesAbove(engine::GameObject& above, const engine::Canvas& other, int sortingOrderGap,
                       float planeDistanceGap) {
    for (engine::Canvas* canvas : above.GetComponentsInChildren<engine::Canvas>(true)) {
        canvas->SetSortingOrder(other.sortingOrder() + sortingOrderGap);
        canvas->planeDistance = other.planeDistance + planeDistanceGap;
    }
}
