#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEffect;

// Draws the particle effect on its object as part of the canvas, in the
// hierarchy's drawing order: each particle a small sprite of the effect (a
// square without one) with its colour and size of the moment.
class UiParticles : public Cloneable<UiParticles, Graphic> {
  public:
    UiParticles() { raycastTarget = false; }
    void Draw(const UiDrawContext& context, DrawList& out) const override;
};

// Appends an effect's particles: positions mapped to the screen by toScreen,
// sizes in units times pixelsPerUnit.
void AppendParticles(const ParticleEffect& effect, const std::function<Vector2(const Vector3&)>& toScreen,
                     float pixelsPerUnit, float alpha, const std::optional<Rect>& clip, DrawList& out);

}  // namespace engine
