/*
 * Drives a component's lifecycle hooks and its places in the frame loop. GameObject calls
 * BecomeLive and BecomeDormant when its live state flips, while SetEnabled handles the component's
 * own flag. These paths share onEnabled_, which keeps OnEnable and OnDisable paired. Routines run
 * in the current RoutineScheduler with the component as owner, and ownsRoutines_ spares components
 * that never started one a scheduler call.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {
    // A constructor that turned this off does not run for a copy, so the value is carried over
    // here.
    receivesFrameCalls_ = other.receivesFrameCalls_;
}

Component::~Component() {
    SceneLoop::Forget(this);
    if (ownsRoutines_)
        RoutineScheduler::Current().StopAll(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Before Awake or on an object that isn't live, only the flag changes; BecomeLive reads it
    // later.
    if (!gameObject_ || !gameObject_->live_ || !awoken_ || destroying_)
        return;
    if (enabled && !onEnabled_) {
        // Set before the hook, so an OnEnable that disables its own component still gets its
        // OnDisable.
        onEnabled_ = true;
        Schedule();
        detail::InvokeHook(this, [this] { OnEnable(); });
    } else if (!enabled && onEnabled_) {
        onEnabled_ = false;
        Unschedule();
        detail::InvokeHook(this, [this] { OnDisable(); });
    }
}

void Component::BecomeLive() {
    if (destroying_ || !gameObject_)
        return;
    if (!awoken_) {
        awoken_ = true;
        // Awake may destroy this component; the token outlives it and tells whether members may
        // still be read.
        const auto life = LifeToken();
        detail::InvokeHook(this, [this] { Awake(); });
        if (!life->alive)
            return;
    }
    // Checked afresh because Awake may have changed any of this. If it called SetEnabled(false)
    // and then SetEnabled(true), OnEnable has already run and onEnabled_ stops a second one.
    if (enabled_ && !onEnabled_ && gameObject_->live_ && !destroying_) {
        onEnabled_ = true;
        Schedule();
        detail::InvokeHook(this, [this] { OnEnable(); });
    }
}

void Component::BecomeDormant() {
    // Deactivating the object ends its routines, as disabling the component does not.
    StopAllRoutines();
    if (onEnabled_) {
        onEnabled_ = false;
        Unschedule();
        detail::InvokeHook(this, [this] { OnDisable(); });
    }
}

void Component::Schedule() {
    if (!started_) {
        if (!startQueued_)
            SceneLoop::QueueStart(this);
    } else if (receivesFrameCalls_ && updateIndex_ < 0) {
        SceneLoop::AddUpdate(this);
    }
}

void Component::Unschedule() {
    if (updateIndex_ >= 0)
        SceneLoop::RemoveUpdate(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->live_ || destroying_) {
        Log::Error("Routine couldn't be started because the game object '" + name() + "' is inactive!",
                   name());
        return {};
    }
    // Set before Start, whose first step runs at once and may already call StopAllRoutines.
    ownsRoutines_ = true;
    return RoutineScheduler::Current().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto& scheduler = RoutineScheduler::Current();
    if (scheduler.OwnerOf(handle) == this)
        scheduler.Stop(handle);
}

void Component::StopAllRoutines() {
    if (ownsRoutines_)
        RoutineScheduler::Current().StopAll(this);
}

}  // namespace engine
