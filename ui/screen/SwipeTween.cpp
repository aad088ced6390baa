/*
 * Play asks the subclass for both points, has SetupTween place the target and build the move, then
 * sets ease and loops before starting it. Without a target it returns null and nothing starts.
 */
#include "ui/screen/SwipeTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

void SwipeTween::OnEnable() {
    if (playOnEnable)
        Play();
}

engine::Tween::Ptr SwipeTween::Play() {
    const engine::Vector3 start = GetStartPosition();
    const engine::Vector3 end = GetEndPosition();
    engine::Tween::Ptr tween = SetupTween(start, end);
    if (!tween)
        return nullptr;
    tween->SetEase(ease);
    if (isLooping)
        tween->SetLoops(loops, loopType);
    tween->Play();
    return tween;
}

engine::Tween::Ptr SwipeTween::SetupTween(engine::Vector3 startPosition, engine::Vector3 endPosition) {
    engine::Transform* target = targetTransform.Get();
    if (!target)
        return nullptr;
    // The target jumps to the start first, so the move sets out from there.
    target->SetPosition(startPosition);
    return engine::Tw::Move(target, endPosition, duration, false);
}
