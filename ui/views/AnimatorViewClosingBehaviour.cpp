/*
 * Delays a view's hide or close until its leave animation is over. The first request fires the
 * trigger and starts a watch; when the watch ends, it calls Close or Hide on the view again, and
 * that repeated request is the one let through.
 */
#include "ui/views/AnimatorViewClosingBehaviour.h"

#include "engine/runtime/Time.h"
#include "ui/animation/AnimatorUtils.h"
#include "ui/views/View.h"

void AnimatorViewClosingBehaviour::RemapReferences(const engine::CloneMap& map) {
    animator = map.Map(animator.Get());
}

// Clears the last leave, so a view that is enabled again plays its animation anew instead of going
// at once.
void AnimatorViewClosingBehaviour::OnEnable() {
    hidingTriggered = false;
    closingTriggered = false;
    timedOut_ = false;
}

bool AnimatorViewClosingBehaviour::IsAnimationRunning(const std::string& stateName) const {
    const engine::Animator* a = animator.Get();
    return a && AnimatorUtils::IsAnimationPlaying(*a, stateName, 0);
}

bool AnimatorViewClosingBehaviour::Ask(View& view, bool& triggered) {
    if (!triggered) {
        triggered = true;
        view_ = &view;
        if (engine::Animator* a = animator.Get())
            a->SetTrigger(triggerName);
        StartRoutine(WatchLeave());
        return false;
    }
    return timedOut_ || !IsAnimationRunning(closingStateName);
}

bool AnimatorViewClosingBehaviour::OnHiding(View& view) {
    return Ask(view, hidingTriggered);
}

bool AnimatorViewClosingBehaviour::OnClosing(View& view) {
    return Ask(view, closingTriggered);
}

void AnimatorViewClosingBehaviour::OnAnimationCompleted() {
    View* view = view_.Get();
    if (!view)
        return;
    // Closing wins when both were requested, since a hide alone would leave the view undestroyed.
    if (closingTriggered)
        view->Close();
    else if (hidingTriggered)
        view->Hide();
}

engine::Routine AnimatorViewClosingBehaviour::WatchLeave() {
    // Both waits share this one deadline: a state that starts after 1 second has 4 left. If it
    // never starts, the view goes at the deadline without timedOut_ being set.
    const double deadline = engine::Time::time() + kMaxLeaveSeconds;
    // The trigger takes effect at the animator's next update: first wait for
    // the leave state to start, then for it to end.
    while (engine::Time::time() < deadline && !IsAnimationRunning(closingStateName))
        co_yield engine::NextFrame{};
    while (engine::Time::time() < deadline && IsAnimationRunning(closingStateName))
        co_yield engine::NextFrame{};
    timedOut_ = IsAnimationRunning(closingStateName);
    OnAnimationCompleted();
}
