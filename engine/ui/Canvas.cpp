/*
 * Tracks the enabled canvases and works out from the parent chain which are roots and which are
 * nested. A nested canvas takes its camera and pixel area from the outermost canvas above it, and
 * its draw order from the nearest one unless it overrides sorting. Root canvases in the two screen
 * modes have their rect sized and placed here, on enabling and again through UpdateAllRootRects.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/FastCast.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The first enabled canvas on an object (or the last, when asked), or null. Asked for every
// parent of every canvas each frame, so it looks without building a list.
Canvas* EnabledCanvasOn(const GameObject* go, bool last = false) {
    Canvas* found = nullptr;
    const int n = go->componentCount();
    for (int i = 0; i < n; ++i) {
        Canvas* c = FastCast<Canvas>(go->GetComponentAt(i));
        if (c && c->enabled()) {
            found = c;
            if (!last)
                break;
        }
    }
    return found;
}

}  // namespace

// The copy still refers to the original's camera until RemapReferences runs.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      overrideSorting(other.overrideSorting),
      sortingLayerID(other.sortingLayerID),
      planeDistance(other.planeDistance),
      referencePixelsPerUnit(other.referencePixelsPerUnit),
      sortingOrder_(other.sortingOrder_),
      scaleFactor_(other.scaleFactor_) {
    receivesFrameCalls_ = false;
}

void Canvas::RemapReferences(const CloneMap& map) {
    worldCamera = map.Map(worldCamera.Get());
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors all become 1, which keeps the division in UpdateRootRect
    // valid.
    scaleFactor_ = factor > 0 ? factor : 1;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    // Gives a root its size at once, without waiting for the next UpdateAllRootRects.
    if (isRootCanvas())
        UpdateRootRect();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

// This is the live list, so enabling or disabling a canvas while walking it invalidates the
// iteration.
const std::vector<Canvas*>& Canvas::all() {
    return Registry();
}

// Only enabled canvases on strict ancestors count; another canvas on the same object does not make
// this one nested. Without an object it counts as a root.
bool Canvas::isRootCanvas() const {
    const GameObject* go = gameObject();
    if (!go)
        return true;
    for (const GameObject* p = go->parent(); p; p = p->parent())
        if (EnabledCanvasOn(p))
            return false;
    return true;
}

// The walk goes on to the top, so the outermost enabled canvas wins, and the last one if that
// object has several. Returns this canvas when there is none above.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = EnabledCanvasOn(p, true))
            root = c;
    return root;
}

// Recursion climbs to the nearest canvas that overrides sorting or is a root. For example, a plain
// canvas inside an overriding one of order 5, under a root of order 0, answers 5.
int Canvas::renderOrder() const {
    if (overrideSorting || isRootCanvas())
        return sortingOrder_;
    const GameObject* go = gameObject();
    for (const GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = EnabledCanvasOn(p))
            return c->renderOrder();
    return sortingOrder_;
}

// Null for an overlay, and also for the other modes when the root has no camera set; pixelRect
// then falls back to the whole screen.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    return root->worldCamera.Get();
}

RectTransform* Canvas::rectTransform() const {
    return FastCast<RectTransform>(transform());
}

Rect Canvas::pixelRect() const {
    const Camera* camera = eventCamera();
    if (camera)
        return camera->pixelRect();
    return Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    // A world-space canvas keeps the size and place it was given.
    if (!rt || renderMode == RenderMode::WorldSpace)
        return;
    const Rect pixels = pixelRect();
    // With both anchors at one point the size delta is the full size, whatever the parent's size.
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot(Vector2::half());
    // The scale set below multiplies this back: 1920 pixels at a factor of 2 become 960 units
    // drawn at scale 2.
    rt->SetSizeDelta(pixels.size() / scaleFactor_);
    Camera* camera = worldCamera.Get();
    if (renderMode == RenderMode::ScreenSpaceCamera && camera) {
        // The canvas fills the camera's view at planeDistance: a pixel is as
        // many world units as the view is high over the screen height.
        const Vector3 centre = camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, planeDistance));
        const Vector3 top = camera->ViewportToWorldPoint(Vector3(0.5f, 1.0f, planeDistance));
        const float unitsPerPixel = pixels.height > 0 ? (top.y - centre.y) * 2 / pixels.height : 1;
        const float s = unitsPerPixel * scaleFactor_;
        rt->SetPosition(centre);
        rt->SetRotation(camera->transform()->rotation());
        rt->SetLocalScale(Vector3(s, s, s));
    } else {
        // Only what differs is written, so the transform's changed flag means a real change.
        const Vector2 c = pixels.center();
        const Vector3 centre(c.x, c.y, 0);
        const Vector3 scale(scaleFactor_, scaleFactor_, 1);
        // Under a parent the world position is compared and set, so the parent's offset does not
        // shift the canvas off the screen centre. Rotation and scale are handled locally in both
        // cases.
        if (rt->parent()) {
            if (!(rt->position() == centre))
                rt->SetPosition(centre);
        } else if (!(rt->localPosition() == centre)) {
            rt->SetLocalPosition(centre);
        }
        if (!(rt->localRotation() == Quaternion::identity()))
            rt->SetLocalRotation(Quaternion::identity());
        if (!(rt->localScale() == scale))
            rt->SetLocalScale(scale);
    }
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry())
        if (c->isRootCanvas())
            roots.push_back(c);
    // Roots with equal sorting order stay in the order they were enabled, so the later one comes
    // after.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

// Walks the live registry, so nothing reached from UpdateRootRect may enable or disable a canvas.
void Canvas::UpdateAllRootRects() {
    for (Canvas* c : Registry())
        if (c->isRootCanvas())
            c->UpdateRootRect();
}

}  // namespace engine
