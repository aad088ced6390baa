/*
 * Holds one process-wide list of tweens and drives it. To, Sequence and Delay build a tween and
 * pass it through AddTween into the list; Update steps the root tweens and then drops the entries
 * that are finished. A tween inside a sequence is skipped here, because its sequence steps it.
 * Code that can run callbacks walks a copy of the list, so a callback may add tweens without
 * upsetting the loop.
 */
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

std::vector<Tween::Ptr>& Active() {
    static std::vector<Tween::Ptr> tweens;
    return tweens;
}

template <class T>
std::shared_ptr<Tweener<T>> Make(std::function<T()> getter, std::function<void(T)> setter, T end,
                                 float duration) {
    auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    Tweens::AddTween(tween);
    return tween;
}

// Runs the action on each active root tween that matches and returns how many it touched. Killed
// tweens stay in the list until the next Update sweeps them out.
template <class Pred, class Action>
int ForEachRoot(Pred pred, Action action) {
    const std::vector<Tween::Ptr> snapshot = Active();
    int touched = 0;
    for (const auto& tween : snapshot) {
        // Checked at each tween's turn, since the action on an earlier one may have killed this
        // one through a callback.
        if (tween->IsActive() && !tween->isSequenced() && pred(*tween)) {
            action(*tween);
            ++touched;
        }
    }
    return touched;
}

}  // namespace

std::shared_ptr<Tweener<float>> Tweens::To(std::function<float()> getter, std::function<void(float)> setter,
                                           float endValue, float duration) {
    return Make<float>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener<Vector2>> Tweens::To(std::function<Vector2()> getter,
                                             std::function<void(Vector2)> setter, Vector2 endValue,
                                             float duration) {
    return Make<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener<Vector3>> Tweens::To(std::function<Vector3()> getter,
                                             std::function<void(Vector3)> setter, Vector3 endValue,
                                             float duration) {
    return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener<Color>> Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter,
                                           Color endValue, float duration) {
    return Make<Color>(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<engine::Sequence> Tweens::Sequence() {
    auto sequence = engine::Sequence::Create();
    AddTween(sequence);
    return sequence;
}

Tween::Ptr Tweens::Delay(float seconds, Tween::Callback onComplete) {
    // The startup function may be empty, but FunctionTweener calls apply unchecked, so apply has
    // to be a real no-op.
    auto tween = std::make_shared<FunctionTweener>(seconds, nullptr, [](float, float, int) {});
    tween->OnComplete(std::move(onComplete));
    AddTween(tween);
    return tween;
}

// Ignores null but does not look for duplicates: a tween added twice is stepped twice per Update.
void Tweens::AddTween(const Tween::Ptr& tween) {
    if (tween)
        Active().push_back(tween);
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens added while stepping wait for the next frame.
    const std::vector<Tween::Ptr> snapshot = Active();
    for (const auto& tween : snapshot) {
        // An earlier tween's callback in this same pass may have killed this one or moved it into
        // a sequence.
        if (!tween->IsActive() || tween->isSequenced())
            continue;
        tween->Step(tween->independentUpdate() ? unscaledDeltaTime : deltaTime);
    }
    // Sweeps the live list, not the snapshot, so tweens added while stepping survive. A completed
    // tween with auto-kill off also stays, ready for a restart.
    std::erase_if(Active(), [](const Tween::Ptr& t) {
        return !t->IsActive() || t->isSequenced() || (t->IsComplete() && t->autoKill());
    });
}

int Tweens::Kill(const void* target, bool complete) {
    return ForEachRoot([target](const Tween& t) { return t.target() == target; },
                       [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillById(const std::string& id, bool complete) {
    return ForEachRoot([&id](const Tween& t) { return t.id() == id; },
                       [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillAll(bool complete) {
    return ForEachRoot([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

// The count includes matching tweens that had already completed but are still active.
int Tweens::Complete(const void* target) {
    return ForEachRoot([target](const Tween& t) { return t.target() == target; },
                       [](Tween& t) { t.Complete(); });
}

int Tweens::Pause(const void* target) {
    return ForEachRoot([target](const Tween& t) { return t.target() == target; },
                       [](Tween& t) { t.Pause(); });
}

int Tweens::Play(const void* target) {
    return ForEachRoot([target](const Tween& t) { return t.target() == target; }, [](Tween& t) { t.Play(); });
}

bool Tweens::IsTweening(const void* target) {
    for (const auto& t : Active()) {
        if (t->IsActive() && !t->isSequenced() && t->target() == target && t->IsPlaying())
            return true;
    }
    return false;
}

std::size_t Tweens::ActiveCount() {
    std::size_t n = 0;
    for (const auto& t : Active()) n += t->IsActive() && !t->isSequenced() ? 1 : 0;
    return n;
}

// Only the list's references go; a tween held elsewhere lives on unstepped. Called from a callback
// during Update, it does not stop the rest of that pass, which runs on the snapshot.
void Tweens::Clear() {
    Active().clear();
}

}  // namespace engine
