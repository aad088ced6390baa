#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/Animator.h"
#include "engine/core/EnumNames.h"
#include "engine/routines/Routine.h"

// Tests and routines on the states of an animator. A state "plays" while it
// is the current state, or the next one during a transition, and either
// loops or has a normalized time below 1.
class AnimatorUtils {
  public:
    // The next state while the layer is in a transition, else the current one.
    static engine::AnimatorStateInfo GetPlayingAnimatorStateInfo(const engine::Animator& animator, int layer);
    static bool IsAnimationPlaying(const engine::Animator& animator, const std::string& stateName,
                                   int layerIndex = 0);
    static bool IsAnimationLooping(const engine::Animator& animator, int layer = 0);
    // At most one fixed time step of the current loop is left.
    static bool IsLastFrameBeforeNextLoop(const engine::AnimatorStateInfo& info);

    static bool SetParameter(engine::Animator& animator, const std::string& name, bool value);
    static bool SetParameter(engine::Animator& animator, const std::string& name, int value);
    static bool SetParameter(engine::Animator& animator, const std::string& name, float value);

    // Fires the trigger (which shares its name with its state) unless that
    // state already plays.
    static bool PlayAnimation(engine::Animator& animator, const std::string& triggerName, int layer = 0);
    // Plays the trigger only while the current state is `interruptableState`.
    template <class T, class S>
    static bool PlayAnimationNonInterrupting(engine::Animator* animator, const T& trigger,
                                             const S& interruptableState, int layer = 0) {
        if (!animator)
            return false;
        if (!animator->GetCurrentAnimatorStateInfo(layer).IsName(TextForm(interruptableState)))
            return false;
        return PlayAnimation(*animator, TextForm(trigger), layer);
    }
    template <class S>
    static void ForceState(engine::Animator& animator, const S& state, float transitionDuration,
                           float normalizedTime, int layer = 0) {
        ForceStateNamed(animator, TextForm(state), transitionDuration, normalizedTime, layer);
    }
    static void ForceState(engine::Animator& animator, int stateHash, float transitionDuration,
                           float normalizedTime, int layer = 0);

    // Waits until the current state of layer 0 neither loops nor is below its end.
    static engine::Routine WaitForCurrentAnimationToStop(engine::Ref<engine::Animator> animator);
    // Waits until the state plays, then while it plays.
    static engine::Routine WaitForAnimationToStop(engine::Ref<engine::Animator> animator,
                                                  std::string triggerName, int layer = 0);
    // Waits until the state has played `length` times (whole plays already
    // done when it starts count on top).
    static engine::Routine WaitAnimationToPlayLength(engine::Ref<engine::Animator> animator,
                                                     std::string triggerName, float length, int layer = 0);

    template <class T>
    static std::string TextForm(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return std::string(engine::EnumMemberName(value));
        else
            return std::string(value);
    }

  private:
    static void ForceStateNamed(engine::Animator& animator, const std::string& state,
                                float transitionDuration, float normalizedTime, int layer);
};
