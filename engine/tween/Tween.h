#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Sequence;

// One animated change over time: a tweener (a value moving from its start to
// an end), or a sequence of tweens. Tweens are created playing, start on the
// next step of the tween manager (after their delay), and are killed when they
// complete unless auto-kill is off. Settings return the tween itself so they
// chain: `Tweens::To(...)->SetEase(Ease::InOutQuad)->OnComplete(done)`.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;
    using Ptr = std::shared_ptr<Tween>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings.
    Ptr SetEase(Ease ease);
    Ptr SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    Ptr SetEase(AnimationCurve curve);
    // -1 loops forever. Sequenced tweens cannot loop forever (they then play once).
    Ptr SetLoops(int loops, LoopType type = LoopType::Restart);
    Ptr SetDelay(float seconds);
    Ptr SetAutoKill(bool autoKill);
    // True steps with real time, ignoring the time scale.
    Ptr SetUpdate(bool independentOfTimeScale);
    // The end value is an offset from the start value.
    Ptr SetRelative(bool relative = true);
    // Values move in whole numbers only (pixel-exact moves).
    Ptr SetSnapping(bool snapping);
    Ptr SetTarget(const void* target);
    // Ties the tween to an object's life: once the object is destroyed the
    // tween is killed (without callbacks into the dead object's values).
    Ptr SetLink(const Object* object);
    Ptr SetId(std::string id);
    Ptr OnStart(Callback callback);
    Ptr OnUpdate(Callback callback);
    Ptr OnStepComplete(Callback callback);
    Ptr OnComplete(Callback callback);
    Ptr OnKill(Callback callback);

    // Control.
    void Play();
    void Pause();
    // Jumps to the end (the end of the current loop for endless loops) and
    // fires the completion; then killed when auto-kill is on.
    void Complete();
    // Removes the tween; with complete, first jumps to the end and completes.
    void Kill(bool complete = false);
    // Back to the start (values too) and playing again.
    void Restart();
    // Back to the start and paused.
    void Rewind();
    // Moves to a position (seconds from the start, loops included, delay excluded).
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool autoKill() const { return autoKill_; }
    bool independentUpdate() const { return independentUpdate_; }
    const void* target() const { return target_; }
    const std::string& id() const { return id_; }
    int loops() const { return loops_; }
    float delay() const { return delay_; }
    // One loop, or all loops (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return position_; }
    int CompletedLoops() const;
    bool isSequenced() const { return sequenced_; }
    // True once the linked object (if any) is gone.
    bool LinkBroken() const { return link_ && !link_->alive; }

    // Something a routine can co_yield: waits until the tween completes or is killed.
    std::shared_ptr<const CustomYield> WaitForCompletion();
    // Waits until the tween is killed.
    std::shared_ptr<const CustomYield> WaitForKill();

    // Advances by a frame's time: the delay first, then the timeline. Called by
    // the tween manager; answers false once the tween should leave the manager.
    bool Step(float deltaSeconds);

  protected:
    explicit Tween(float duration) : duration_(duration) {}
    // Captures start values the first time the tween is reached.
    virtual void Startup() {}
    // Shows the state at `loopTime` (0..duration) of loop `loopIndex`.
    virtual void Apply(float loopTime, int loopIndex) = 0;
    // The eased fraction of one loop for a time in it (yoyo loops run backwards).
    float EasedFraction(float loopTime, int loopIndex) const;
    bool relative() const { return relative_; }
    bool snapping() const { return snapping_; }
    LoopType loopType() const { return loopType_; }
    void SetDuration(float duration) { duration_ = duration; }

  private:
    friend class Sequence;
    // Moves the timeline and fires the callbacks crossed on the way.
    void SetPosition(float position);
    void EnsureStarted();

    float duration_;
    float delay_ = 0;
    float delayElapsed_ = 0;
    float position_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = 1.70158f;
    float period_ = 0;
    std::optional<AnimationCurve> curve_;
    bool autoKill_ = true;
    bool independentUpdate_ = false;
    bool relative_ = false;
    bool snapping_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool sequenced_ = false;
    bool completing_ = false;
    bool killAfterCompleting_ = false;
    const void* target_ = nullptr;
    std::shared_ptr<const Object::Life> link_;
    std::string id_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine
