#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

// A stand-in for a 3D collider: a component that reports an axis-aligned box in
// world space. The game's screens are 2D; only the bounds utilities read it.
class Collider : public Component {
  public:
    Collider() { receivesFrameCalls_ = false; }
    Collider(const Collider& other) : Component(other), bounds(other.bounds) { receivesFrameCalls_ = false; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Collider>(*this); }

    Bounds bounds;
};

}  // namespace engine
