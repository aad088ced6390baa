#pragma once

#include "engine/scene/Component.h"

// Counts the touches that began since it was last reset; on a desktop every press of the
// left mouse button counts as one.
class TouchCounter : public engine::Component {
  public:
    void Update() override;

    int count = 0;
};
