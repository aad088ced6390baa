/*
 * Polls the animation once per frame; one that is already stopped ends the routine without a
 * yield.
 */
#include "ui/animation/AnimationUtils.h"

engine::Routine AnimationUtils::WaitForAnimationToStop(engine::Ref<engine::Animation> animation) {
    while (animation && animation->isPlaying()) co_yield engine::NextFrame{};
}
