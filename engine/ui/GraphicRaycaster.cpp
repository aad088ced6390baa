/*
 * Finds the graphics under a screen point by walking the UI and testing each visited graphic in
 * its own local space. A graphic must accept raycasts, sit on a canvas with an enabled raycaster,
 * contain the point in its clip and pass its own HitTest. The survivors are collected in walk
 * order and then sorted, topmost first.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/FastCast.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {
namespace {

// Looks on the canvas itself, then jumps straight to its root canvas, so a raycaster on a canvas
// between the two does not count.
bool CanvasTakesRaycasts(const Canvas* canvas) {
    for (const Canvas* c = canvas; c;) {
        bool takes = false;
        ForEachComponent<GraphicRaycaster>(
            c->gameObject(), [&takes](GraphicRaycaster* r, Component*) { takes = takes || r->enabled(); });
        if (takes)
            return true;
        const Canvas* root = c->rootCanvas();
        c = root == c ? nullptr : root;
    }
    return false;
}

}  // namespace

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    const Canvas* lastCanvas = nullptr;
    bool lastTakes = false;
    VisitUi([&](const UiVisit& v) {
        if (!v.graphic->raycastTarget || !v.blocksRaycasts)
            return;
        // Remembers the answer for the last canvas, which saves a component lookup for each
        // graphic while the walk stays on one canvas.
        if (v.canvas != lastCanvas) {
            lastCanvas = v.canvas;
            lastTakes = CanvasTakesRaycasts(v.canvas);
        }
        if (!lastTakes)
            return;
        if (v.clip && !v.clip->Contains(screenPoint))
            return;
        const RectTransform* rt = v.graphic->rectTransform();
        if (!rt)
            return;
        // Into the graphic's local space: through the camera onto its plane.
        float distance = 0;
        Vector2 local;
        if (v.toScreen) {
            local = v.toScreen->Invert(screenPoint);
        } else {
            // Without a camera, screen pixels serve as world units; the graphic's own z keeps the
            // point on its plane.
            Vector3 world(screenPoint.x, screenPoint.y, rt->position().z);
            if (v.camera) {
                const Vector3 camSpace = v.camera->transform()->InverseTransformPoint(rt->position());
                distance = camSpace.z;
                world = v.camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, camSpace.z));
            }
            const Vector3 l = rt->InverseTransformPoint(world);
            local = Vector2(l.x, l.y);
        }
        if (!v.graphic->HitTest(local))
            return;
        results.push_back(RaycastResult{v.graphic->gameObject(), v.graphic, v.sortingOrder, v.depth, distance,
                                        screenPoint});
    });
    // The sort is stable, so equal order and depth keep walk order.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

}  // namespace engine
