/*
 * Turns the particles of an effect into quads in the draw list. AppendParticles does this for
 * effects in the scene and for those on a canvas alike, with the caller supplying the mapping to
 * the screen, the scale, the alpha and the clip. UiParticles::Draw takes these from its canvas and
 * the draw context.
 */
#include "engine/ui/UiParticles.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

void AppendParticles(const ParticleEffect& effect, const std::function<Vector2(const Vector3&)>& toScreen,
                     float pixelsPerUnit, float alpha, const std::optional<Rect>& clip, DrawList& out) {
    for (const ParticleEffect::Particle& p : effect.particles()) {
        const Color c = effect.ColorOf(p);
        const float size = effect.SizeOf(p) * pixelsPerUnit;
        if (size <= 0 || c.a * alpha <= 0)
            continue;
        const Vector2 centre = toScreen(p.position);
        DrawCommand command;
        command.kind = DrawCommand::Kind::Quad;
        command.rect = Rect(centre.x - size / 2, centre.y - size / 2, size, size);
        command.color = c.WithAlpha(c.a * alpha);
        command.sprite = effect.sprite;
        command.clip = clip;
        out.commands.push_back(std::move(command));
    }
}

void UiParticles::Draw(const UiDrawContext& context, DrawList& out) const {
    const ParticleEffect* effect = GetComponent<ParticleEffect>();
    if (!effect || !effect->isActiveAndEnabled())
        return;
    const Canvas* c = canvas();
    // A particle of 8 units at a scale factor of 1.5 becomes 12 pixels wide; without a canvas,
    // units count as pixels.
    const float pixelsPerUnit = c ? c->rootCanvas()->scaleFactor() : 1;
    const Camera* camera = context.camera;
    AppendParticles(
        *effect,
        [camera](const Vector3& world) {
            // Without a camera, the particle's x and y are used as screen coordinates unchanged.
            const Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
            return Vector2(screen.x, screen.y);
        },
        pixelsPerUnit, context.alpha * color.a, context.clip, out);
}

}  // namespace engine
