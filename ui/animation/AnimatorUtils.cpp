/*
 * Answers which animator state is playing, starts states by trigger or by force, and offers
 * routines that poll a state once per frame. Most checks go through GetPlayingAnimatorStateInfo,
 * so a state counts from the start of the transition into it. The routines take their arguments by
 * value because they outlive the call that creates them, and they test the animator again after
 * each wait since it may be gone by then.
 */
#include "ui/animation/AnimatorUtils.h"

#include <cmath>

#include "engine/runtime/Time.h"

engine::AnimatorStateInfo AnimatorUtils::GetPlayingAnimatorStateInfo(const engine::Animator& animator,
                                                                     int layer) {
    // Because the state being entered counts as playing, a second PlayAnimation during the blend
    // returns false and sets no further trigger.
    return animator.IsInTransition(layer) ? animator.GetNextAnimatorStateInfo(layer)
                                          : animator.GetCurrentAnimatorStateInfo(layer);
}

bool AnimatorUtils::IsAnimationPlaying(const engine::Animator& animator, const std::string& stateName,
                                       int layerIndex) {
    const engine::AnimatorStateInfo info = GetPlayingAnimatorStateInfo(animator, layerIndex);
    return info.IsName(stateName) && (info.loop || info.normalizedTime < 1);
}

bool AnimatorUtils::IsAnimationLooping(const engine::Animator& animator, int layer) {
    return GetPlayingAnimatorStateInfo(animator, layer).loop;
}

bool AnimatorUtils::IsLastFrameBeforeNextLoop(const engine::AnimatorStateInfo& info) {
    // The whole part of the normalized time counts finished loops, so fmod leaves the place in the
    // current one. With a length of 1 second and a step of 0.02, a time of 2.99 gives 0.02 + 0.99
    // = 1.01 and true, while 2.5 gives 0.52 and false.
    return info.length <= engine::Time::fixedDeltaTime() + info.length * std::fmod(info.normalizedTime, 1.0f);
}

// The three overloads pick the animator setter by value type; the result is true in every case and
// does not tell whether the parameter exists.
bool AnimatorUtils::SetParameter(engine::Animator& animator, const std::string& name, bool value) {
    animator.SetBool(name, value);
    return true;
}

bool AnimatorUtils::SetParameter(engine::Animator& animator, const std::string& name, int value) {
    animator.SetInteger(name, value);
    return true;
}

bool AnimatorUtils::SetParameter(engine::Animator& animator, const std::string& name, float value) {
    animator.SetFloat(name, value);
    return true;
}

bool AnimatorUtils::PlayAnimation(engine::Animator& animator, const std::string& triggerName, int layer) {
    if (IsAnimationPlaying(animator, triggerName, layer))
        return false;
    animator.SetTrigger(triggerName);
    return true;
}

void AnimatorUtils::ForceStateNamed(engine::Animator& animator, const std::string& state,
                                    float transitionDuration, float normalizedTime, int layer) {
    if (transitionDuration > 0)
        animator.CrossFade(state, transitionDuration, layer, normalizedTime);
    else
        animator.Play(state, layer, normalizedTime);
}

void AnimatorUtils::ForceState(engine::Animator& animator, int stateHash, float transitionDuration,
                               float normalizedTime, int layer) {
    // With no transition time, or when no layer has a state with this hash, control falls through
    // to Play, which takes the hash directly.
    if (transitionDuration > 0) {
        // A cross-fade needs the state's name; the hash form finds it on the layer.
        for (const auto& l : animator.runtimeAnimatorController()
                                 ? animator.runtimeAnimatorController()->layers
                                 : std::vector<engine::AnimatorControllerLayer>{})
            if (const engine::AnimatorState* s = l.FindByHash(stateHash)) {
                animator.CrossFade(s->name, transitionDuration, layer, normalizedTime);
                return;
            }
    }
    animator.Play(stateHash, layer, normalizedTime);
}

engine::Routine AnimatorUtils::WaitForCurrentAnimationToStop(engine::Ref<engine::Animator> animator) {
    while (animator) {
        // The state is sampled before the yield and judged after it, so the routine ends one frame
        // after the sample that showed the end, and takes a frame even if the state had already
        // ended.
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        co_yield engine::NextFrame{};
        if (!info.loop && info.normalizedTime >= 1)
            break;
    }
}

// The first loop is needed because a trigger that was just set may not have changed the state yet;
// without it the routine would end at once. If the state never plays, the wait lasts until the
// animator is gone.
engine::Routine AnimatorUtils::WaitForAnimationToStop(engine::Ref<engine::Animator> animator,
                                                      std::string triggerName, int layer) {
    while (animator && !IsAnimationPlaying(*animator, triggerName, layer)) co_yield engine::NextFrame{};
    while (animator && IsAnimationPlaying(*animator, triggerName, layer)) co_yield engine::NextFrame{};
}

engine::Routine AnimatorUtils::WaitAnimationToPlayLength(engine::Ref<engine::Animator> animator,
                                                         std::string triggerName, float length, int layer) {
    if (!animator)
        co_return;
    // Normalized time keeps growing over loops, so finished plays are added to the target: at 2.3
    // with a length of 1 the target becomes 3, the end of the current play. A state that stops
    // playing earlier ends the wait too.
    if (IsAnimationPlaying(*animator, triggerName, layer))
        length += std::floor(GetPlayingAnimatorStateInfo(*animator, layer).normalizedTime);
    else
        while (animator && !IsAnimationPlaying(*animator, triggerName, layer)) co_yield engine::NextFrame{};
    while (animator && IsAnimationPlaying(*animator, triggerName, layer) &&
           GetPlayingAnimatorStateInfo(*animator, layer).normalizedTime < length)
        co_yield engine::NextFrame{};
}
