#include "engine/ui/UiDraw.h"

#include <algorithm>

#include "engine/ui/FastCast.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

// Scene sprites, seen through the main camera, under the canvases.
void DrawSceneRenderers(DrawList& out) {
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    for (Renderer* r : Renderer::InDrawOrder()) {
        auto* sprite = FastCast<SpriteRenderer>(r);
        if (!sprite || !sprite->sprite)
            continue;
        const Transform* t = sprite->transform();
        const Vector2 half = sprite->sprite->size() / (2 * std::max(1e-6f, sprite->pixelsPerUnit));
        const Vector3 a = camera->WorldToScreenPoint(t->TransformPoint(Vector3(-half.x, -half.y, 0)));
        const Vector3 b = camera->WorldToScreenPoint(t->TransformPoint(Vector3(half.x, half.y, 0)));
        DrawCommand command;
        command.rect =
            Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        command.color = sprite->color;
        command.sprite = sprite->sprite;
        out.commands.push_back(std::move(command));
    }
}

}  // namespace

void BuildUiDrawList(DrawList& out) {
    out.Clear();
    DrawSceneRenderers(out);
    VisitUi([&out](const UiVisit& v) {
        if (!v.visible || v.alpha <= 0)
            return;
        v.graphic->Draw(UiDrawContext{v.camera, v.alpha, v.clip, v.toScreen}, out);
    });
}

}  // namespace engine
