/*
 * Gives UI elements their hit test, their canvas look-up, their mapping from local space to the
 * screen and shared text measuring. When the draw context carries a scale and offset, points are
 * mapped with it directly; otherwise they go through the transform and then the camera, if there
 * is one. An object without a RectTransform is tolerated throughout. The text measurer and its
 * generation counter are shared by the whole program.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/FastCast.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Built on first use, so it can be reached during static initialisation. It stays empty until a
// measurer is set.
Graphic::TextMeasurer& Measurer() {
    static Graphic::TextMeasurer measurer;
    return measurer;
}

int& Generation() {
    static int generation = 0;
    return generation;
}

}  // namespace

Graphic::Graphic(const Graphic& other)
    : Component(other), color(other.color), tint(other.tint), raycastTarget(other.raycastTarget) {
    receivesFrameCalls_ = false;
}

RectTransform* Graphic::rectTransform() const {
    return FastCast<RectTransform>(transform());
}

// Searches from the graphic's own object upwards on each call. A disabled canvas is passed over,
// so the next enabled one above it answers.
Canvas* Graphic::canvas() const {
    for (const GameObject* go = gameObject(); go; go = go->parent()) {
        const int n = go->componentCount();
        for (int i = 0; i < n; ++i)
            if (Canvas* c = FastCast<Canvas>(go->GetComponentAt(i)); c && c->enabled())
                return c;
    }
    return nullptr;
}

bool Graphic::HitTest(Vector2 localPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(localPoint);
}

Rect Graphic::ScreenRect(const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return {};
    return RectTransformUtility::ScreenRect(*rt, camera);
}

Rect Graphic::ScreenRect(const UiDrawContext& context) const {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return {};
    if (context.toScreen)
        return context.toScreen->Apply(rt->rect());
    return ScreenRect(context.camera);
}

Vector2 Graphic::LocalToScreen(const UiDrawContext& context, Vector2 local) const {
    if (context.toScreen)
        return context.toScreen->Apply(local);
    const RectTransform* rt = rectTransform();
    if (!rt)
        return local;
    // Without a camera, world x and y are taken as screen coordinates.
    Vector3 p = rt->TransformPoint(Vector3(local.x, local.y, 0));
    if (context.camera)
        p = context.camera->WorldToScreenPoint(p);
    return {p.x, p.y};
}

// One corner and the two edges leaving it. With scale (2, 2) and offset (10, 0), a 5 by 3
// rectangle at the origin gives corner (10, 0) and edges (10, 0) and (0, 6).
ScreenQuad Graphic::ToScreenQuad(const UiDrawContext& context, const Rect& local) const {
    const Vector2 origin = LocalToScreen(context, local.min());
    return {origin, LocalToScreen(context, Vector2(local.xMax(), local.yMin())) - origin,
            LocalToScreen(context, Vector2(local.xMin(), local.yMax())) - origin};
}

// No value means a plain screen rectangle will do. A negative scale flips an edge, so it skips the
// shortcut and is judged from the quad.
std::optional<ScreenQuad> Graphic::ScreenQuadOf(const UiDrawContext& context, const Rect& local) const {
    if (context.toScreen && context.toScreen->scale.x >= 0 && context.toScreen->scale.y >= 0)
        return std::nullopt;
    const ScreenQuad quad = ToScreenQuad(context, local);
    if (quad.IsUpright())
        return std::nullopt;
    return quad;
}

// The counter rises even if the same measurer is set again, so whoever remembers the generation
// can tell that kept sizes may be stale.
void Graphic::SetTextMeasurer(TextMeasurer measurer) {
    Measurer() = std::move(measurer);
    ++Generation();
}

int Graphic::MeasurerGeneration() {
    return Generation();
}

Vector2 Graphic::MeasureText(const TextRun& run) {
    if (Measurer())
        return Measurer()(run);
    static const HeadlessBackend estimate;
    return estimate.MeasureText(run);
}

void Graphic::OnEnable() {
    SetLayoutDirty();
}
void Graphic::OnDisable() {
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
