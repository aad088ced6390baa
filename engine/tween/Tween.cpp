/*
 * Drives a tween along its timeline and fires its callbacks. Step spends the delay first, then
 * passes the new position to SetPosition, which Complete, Restart, Rewind and Goto also use.
 * SetPosition clamps the position, splits it into a loop and a time within it, has Apply show that
 * state, and then fires the update, step and completion callbacks. The killed and completed flags
 * are shared by these paths and checked again after callbacks, since a callback may kill the tween
 * that fired it.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace engine {
namespace {

// A callback that throws must not take the tween manager down with it.
void Fire(const Tween::Callback& callback, const char* what) {
    // Calling an empty std::function throws, so a callback that was not set is skipped here
    // instead of being logged as an error.
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), what);
    }
}

}  // namespace

Tween::Ptr Tween::SetEase(Ease ease) {
    ease_ = ease == Ease::Unset ? Ease::OutQuad : ease;
    // A curve set earlier is dropped, so the named ease takes over from it.
    curve_.reset();
    return shared_from_this();
}

Tween::Ptr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    SetEase(ease);
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return shared_from_this();
}

Tween::Ptr Tween::SetEase(AnimationCurve curve) {
    ease_ = Ease::Custom;
    curve_ = std::move(curve);
    return shared_from_this();
}

Tween::Ptr Tween::SetLoops(int loops, LoopType type) {
    // The loop count is fixed once the tween has started, though the loop type can still change.
    // Zero becomes one loop and any negative count becomes -1.
    if (!started_)
        loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
    return shared_from_this();
}

Tween::Ptr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

Tween::Ptr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

Tween::Ptr Tween::SetUpdate(bool independentOfTimeScale) {
    independentUpdate_ = independentOfTimeScale;
    return shared_from_this();
}

Tween::Ptr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

Tween::Ptr Tween::SetSnapping(bool snapping) {
    snapping_ = snapping;
    return shared_from_this();
}

Tween::Ptr Tween::SetTarget(const void* target) {
    target_ = target;
    return shared_from_this();
}

Tween::Ptr Tween::SetLink(const Object* object) {
    // The tween holds the object's life token, not the object, so LinkBroken can still be asked
    // after the object is gone. Null removes the link.
    link_ = object ? object->LifeToken() : nullptr;
    return shared_from_this();
}

namespace {

class TweenWait final : public CustomYield {
  public:
    TweenWait(std::weak_ptr<Tween> tween, bool untilKilled)
        : tween_(std::move(tween)), untilKilled_(untilKilled) {}
    bool keepWaiting() const override {
        // The wait holds the tween weakly and does not keep it alive. A tween that has been freed,
        // killed or unlinked ends both kinds of wait.
        const auto t = tween_.lock();
        if (!t || !t->IsActive() || t->LinkBroken())
            return false;
        return untilKilled_ || !t->IsComplete();
    }

  private:
    std::weak_ptr<Tween> tween_;
    bool untilKilled_;
};

}  // namespace

std::shared_ptr<const CustomYield> Tween::WaitForCompletion() {
    return std::make_shared<TweenWait>(weak_from_this(), false);
}

std::shared_ptr<const CustomYield> Tween::WaitForKill() {
    return std::make_shared<TweenWait>(weak_from_this(), true);
}

Tween::Ptr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return shared_from_this();
}

// Setting a callback replaces the previous one; callbacks do not add up.
#define OSTREL_TWEEN_CALLBACK(Name, field)      \
    Tween::Ptr Tween::Name(Callback callback) { \
        field = std::move(callback);            \
        return shared_from_this();              \
    }
OSTREL_TWEEN_CALLBACK(OnStart, onStart_)
OSTREL_TWEEN_CALLBACK(OnUpdate, onUpdate_)
OSTREL_TWEEN_CALLBACK(OnStepComplete, onStepComplete_)
OSTREL_TWEEN_CALLBACK(OnComplete, onComplete_)
OSTREL_TWEEN_CALLBACK(OnKill, onKill_)
#undef OSTREL_TWEEN_CALLBACK

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops)
        return duration_;
    if (loops_ < 0)
        return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

int Tween::CompletedLoops() const {
    // With no length there is nothing to divide by, so the completed flag decides: none before
    // completion, all loops after it.
    if (duration_ <= 0)
        return completed_ ? std::max(1, loops_) : 0;
    int done = static_cast<int>(std::floor(position_ / duration_));
    if (loops_ > 0)
        done = std::min(done, loops_);
    return done;
}

float Tween::EasedFraction(float loopTime, int loopIndex) const {
    // A tween of zero length counts as being at its end.
    float t = duration_ > 0 ? std::clamp(loopTime / duration_, 0.0f, 1.0f) : 1.0f;
    // Odd yoyo loops are mirrored before easing, so the way back retraces the same curve: a
    // quarter into loop 1 gives the value of three quarters.
    if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1)
        t = 1 - t;
    if (ease_ == Ease::Custom && curve_) {
        // A curve drawn over a longer time than one is stretched over the tween.
        const float last = curve_->LastKeyTime();
        return curve_->Evaluate(last > 0 ? t * last : t);
    }
    return EaseValue(ease_, t, overshoot_, period_, overshoot_);
}

void Tween::EnsureStarted() {
    if (started_)
        return;
    // Set before Startup and the start callback, so a callback that moves the tween does not start
    // it a second time.
    started_ = true;
    Startup();
    Fire(onStart_, "tween start");
}

void Tween::SetPosition(float position) {
    if (killed_)
        return;
    if (LinkBroken()) {
        // The object it moves is gone: nothing may touch it any more.
        Kill(false);
        return;
    }
    const float full = Duration(true);
    position = std::clamp(position, 0.0f, full);
    // Both are read before the position and the completed flag change; the callbacks below fire on
    // the difference.
    const int loopsBefore = CompletedLoops();
    const bool wasComplete = completed_;
    position_ = position;
    EnsureStarted();
    int loopIndex = 0;
    float loopTime = duration_;
    if (duration_ > 0) {
        loopIndex = static_cast<int>(std::floor(position / duration_));
        loopTime = position - static_cast<float>(loopIndex) * duration_;
        // The very end belongs to the last loop. With three loops of 1 second, position 3 is loop
        // 2 at time 1; loop 3 at time 0 would show the start values again.
        if (loops_ > 0 && loopIndex >= loops_) {
            loopIndex = loops_ - 1;
            loopTime = duration_;
        } else if (loopIndex > 0 && loopTime == 0 && position >= full) {
            loopIndex -= 1;
            loopTime = duration_;
        }
    } else {
        // The last loop is shown, so a zero-length yoyo of two loops ends at its start.
        loopIndex = std::max(0, loops_ - 1);
        position_ = 0;
    }
    Apply(loopTime, loopIndex);
    Fire(onUpdate_, "tween update");
    if (killed_)
        return;
    // An endless tween has an infinite full length and does not reach its end here.
    const bool reachedEnd = std::isfinite(full) && position >= full;
    completed_ = reachedEnd;
    if (duration_ <= 0)
        completed_ = true;
    // Must follow the update of completed_, which CompletedLoops reads for zero-length tweens.
    const int loopsAfter = CompletedLoops();
    // One long step can cross several loops: going from 0.5 to 2.5 with 1-second loops fires
    // twice. Moving backwards fires none.
    for (int i = loopsBefore; i < loopsAfter && !killed_; ++i) Fire(onStepComplete_, "tween step");
    if (completed_ && !wasComplete && !killed_)
        Fire(onComplete_, "tween complete");
}

bool Tween::Step(float deltaSeconds) {
    if (killed_)
        return false;
    if (LinkBroken()) {
        Kill(false);
        return false;
    }
    // A paused tween stays in the manager; a completed one stays only when auto-kill is off.
    if (!playing_ || completed_)
        return !(completed_ && autoKill_);
    if (delayElapsed_ < delay_) {
        delayElapsed_ += deltaSeconds;
        if (delayElapsed_ < delay_)
            return true;
        // Time left over from the delay goes to the timeline: with a delay of 0.5, 0.4 already
        // waited and a step of 0.25, the tween advances by 0.15.
        deltaSeconds = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    SetPosition(position_ + deltaSeconds);
    if (killed_)
        return false;
    if (completed_ && autoKill_) {
        Kill(false);
        return false;
    }
    return true;
}

void Tween::Play() {
    if (!killed_)
        playing_ = true;
}

void Tween::Pause() {
    playing_ = false;
}

void Tween::Complete() {
    // A callback fired on the way to the end (its own update, or a sequenced
    // child's) may ask to complete again; the completion under way answers it.
    if (killed_ || completed_ || completing_)
        return;
    if (loops_ < 0) {
        // Endless: finish the loop in progress and stop there.
        const int loop = duration_ > 0 ? static_cast<int>(std::floor(position_ / duration_)) : 0;
        // The tween stops being endless from here on: at position 5 with 2-second loops, loops_
        // becomes 3 and the end is at 6.
        loops_ = loop + 1;
    }
    completing_ = true;
    SetPosition(Duration(true));
    completing_ = false;
    if (killAfterCompleting_ || (autoKill_ && !sequenced_)) {
        killAfterCompleting_ = false;
        Kill(false);
    }
}

void Tween::Kill(bool complete) {
    if (killed_)
        return;
    if (complete && completing_) {
        // Asked from a callback of the completion under way: kill once it has finished.
        killAfterCompleting_ = true;
        return;
    }
    if (complete) {
        const bool keep = autoKill_;
        // With auto-kill left on, Complete would kill an unsequenced tween itself, and the kill
        // callback would fire there and again below.
        autoKill_ = false;
        Complete();
        autoKill_ = keep;
    }
    // Set before the callback, so a Kill made from it returns at once.
    killed_ = true;
    playing_ = false;
    Fire(onKill_, "tween kill");
}

void Tween::Restart() {
    if (killed_)
        return;
    completed_ = false;
    delayElapsed_ = 0;
    if (started_)
        SetPosition(0);
    // Cleared again because moving a zero-length tween to 0 completes it.
    completed_ = false;
    playing_ = true;
}

void Tween::Rewind() {
    if (killed_)
        return;
    completed_ = false;
    delayElapsed_ = 0;
    if (started_)
        SetPosition(0);
    completed_ = false;
    playing_ = false;
}

void Tween::Goto(float position, bool andPlay) {
    if (killed_)
        return;
    // A jump skips any delay still to run.
    delayElapsed_ = delay_;
    completed_ = false;
    SetPosition(position);
    playing_ = andPlay;
}

}  // namespace engine
