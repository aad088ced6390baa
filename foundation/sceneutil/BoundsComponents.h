#pragma once

#include "engine/scene/Component.h"
#include "foundation/math/Bounds.h"

// Stand-ins for the engine's 3D colliders and renderers: components that
// report an axis-aligned box in world space. The game's screens are 2D; only
// the bounds utilities read these.
class Collider : public engine::Cloneable<Collider> {
  public:
    Halvorn::Math::Bounds bounds;
};

class Renderer : public engine::Cloneable<Renderer> {
  public:
    Halvorn::Math::Bounds bounds;
};

struct ColliderUtils {
    // Null fails with ArgumentNullException("colliders"); empty gives the zero
    // box; otherwise the first box grown over all the others.
    static Halvorn::Math::Bounds GetBounds(const std::vector<Collider*>* colliders);
};
