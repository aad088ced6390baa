/*
 * Reacts on the target's side to icons that set off or land, by invoking bound calls or playing a
 * clip.
 */
#include "meta/rewardlets/RewardletTargets.h"

#include "engine/anim/Animation.h"

void RewardletTargetReceiver::OnRewardletStarted(Rewardlet&) {
    flyIconStarted.Invoke();
}

void RewardletTargetReceiver::OnRewardletCompleted(Rewardlet&) {
    flyIconCompleted.Invoke();
}

void AnimatedRewardletTarget::OnRewardletCompleted(Rewardlet&) {
    auto* animation = GetComponent<engine::Animation>();
    if (!animation)
        return;
    // A second icon can land while the clip still runs; rewinding starts it over.
    animation->Rewind();
    animation->Play(completeAnimation);
}
