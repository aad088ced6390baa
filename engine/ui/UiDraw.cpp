#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FastCast.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiParticles.h"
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

// Particle effects outside every canvas, seen through the main camera (those
// on a canvas draw with it, through a UiParticles graphic).
void DrawSceneParticles(const Camera& camera, DrawList& out) {
    for (const ParticleEffect* effect : ParticleEffect::all()) {
        if (effect->particleCount() == 0 || effect->GetComponent<UiParticles>() ||
            effect->GetComponentInParent<Canvas>())
            continue;
        // A world unit is as many pixels as the camera shows it at the effect's place.
        const Vector3 at = effect->transform()->position();
        const Vector3 a = camera.WorldToScreenPoint(at);
        const Vector3 b = camera.WorldToScreenPoint(at + Vector3(1, 0, 0));
        AppendParticles(
            *effect,
            [&camera](const Vector3& world) {
                const Vector3 s = camera.WorldToScreenPoint(world);
                return Vector2(s.x, s.y);
            },
            std::abs(b.x - a.x), 1, std::nullopt, out);
    }
}

}  // namespace

void BuildUiDrawList(DrawList& out) {
    out.Clear();
    DrawSceneRenderers(out);
    if (const Camera* camera = Camera::main())
        DrawSceneParticles(*camera, out);
    VisitUi([&out](const UiVisit& v) {
        if (!v.visible || v.alpha <= 0)
            return;
        v.graphic->Draw(UiDrawContext{v.camera, v.alpha, v.clip, v.toScreen}, out);
    });
}

}  // namespace engine
