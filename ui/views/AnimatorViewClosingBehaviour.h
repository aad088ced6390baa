#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "ui/views/ViewBehaviours.h"

class View;

// Holds a view's hide or close back while its leave animation plays: the
// first request fires the leave trigger and answers no; a later request
// answers yes once the leave state no longer plays. Once triggered it also
// watches the state itself, so the view is hidden or closed even when the
// animation's end event comes too early or never.
class AnimatorViewClosingBehaviour : public engine::Cloneable<AnimatorViewClosingBehaviour>,
                                     public IViewHidingBehaviour,
                                     public IViewClosingBehaviour {
  public:
    // The longest a leave animation may hold a view back.
    static constexpr double kMaxLeaveSeconds = 5;

    AnimatorViewClosingBehaviour() { receivesFrameCalls_ = false; }
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Animator> animator;
    std::string triggerName;
    std::string closingStateName;
    bool hidingTriggered = false;
    bool closingTriggered = false;

    bool OnHiding(View& view) override;
    bool OnClosing(View& view) override;
    // The entry point for the leave animation's end event.
    void OnAnimationCompleted();
    bool IsAnimationRunning(const std::string& stateName) const;

    void OnEnable() override;

  private:
    bool Ask(View& view, bool& triggered);
    engine::Routine WatchLeave();

    engine::Ref<View> view_;
    // Set when the watch gave up on a state that kept playing: the next
    // request lets the view go.
    bool timedOut_ = false;
};
