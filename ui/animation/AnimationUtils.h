#pragma once

#include "engine/anim/Animation.h"
#include "engine/routines/Routine.h"

// Routines on the single-clip animation component.
class AnimationUtils {
  public:
    // Checks once per frame, from its first step, and ends as soon as the
    // animation is not playing (or is gone).
    static engine::Routine WaitForAnimationToStop(engine::Ref<engine::Animation> animation);
};
