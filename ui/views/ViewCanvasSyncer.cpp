/*
 * Raises a view's canvases above another component's first canvas, inactive ones included, and
 * does nothing if there is none.
 */
#include "ui/views/ViewCanvasSyncer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/views/CanvasSync.h"

void ViewCanvasSyncer::SyncTo(const engine::Component& other) {
    const engine::Canvas* canvas = other.GetComponentInChildren<engine::Canvas>(true);
    if (!canvas)
        return;
    SyncCanvasesAbove(*gameObject(), *canvas, sortingOrderGap, planeDistanceGap);
}
