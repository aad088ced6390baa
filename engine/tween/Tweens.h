#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

// The tween manager: every playing tween, stepped once per frame by the
// runtime (scaled time, or real time for tweens set to ignore the time
// scale). Tweens made during a step start on the next one.
class Tweens {
  public:
    static std::shared_ptr<Tweener<float>> To(std::function<float()> getter,
                                              std::function<void(float)> setter, float endValue,
                                              float duration);
    static std::shared_ptr<Tweener<Vector2>> To(std::function<Vector2()> getter,
                                                std::function<void(Vector2)> setter, Vector2 endValue,
                                                float duration);
    static std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> getter,
                                                std::function<void(Vector3)> setter, Vector3 endValue,
                                                float duration);
    static std::shared_ptr<Tweener<Color>> To(std::function<Color()> getter,
                                              std::function<void(Color)> setter, Color endValue,
                                              float duration);
    static std::shared_ptr<::engine::Sequence> Sequence();
    // A tween that does nothing for a time and then completes (a timer).
    static Tween::Ptr Delay(float seconds, Tween::Callback onComplete = nullptr);

    // Puts a tween made elsewhere under the manager.
    template <class T>
    static std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        AddTween(tween);
        return tween;
    }
    static void AddTween(const Tween::Ptr& tween);

    static void Update(float deltaTime, float unscaledDeltaTime);

    // Each answers how many root tweens it touched.
    static int Kill(const void* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    static bool IsTweening(const void* target);
    static std::size_t ActiveCount();
    // Drops every tween without callbacks (tests, scene teardown).
    static void Clear();
};

}  // namespace engine
