#pragma once

#include <cmath>
#include <functional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {
inline float Add(float a, float b) {
    return a + b;
}
inline float Sub(float a, float b) {
    return a - b;
}
inline float Mul(float a, float s) {
    return a * s;
}
inline float Round(float a) {
    return std::round(a);
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector2 Mul(Vector2 a, float s) {
    return a * s;
}
inline Vector2 Round(Vector2 a) {
    return {std::round(a.x), std::round(a.y)};
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Vector3 Mul(Vector3 a, float s) {
    return a * s;
}
inline Vector3 Round(Vector3 a) {
    return {std::round(a.x), std::round(a.y), std::round(a.z)};
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
inline Color Round(Color a) {
    return a;
}
}  // namespace tween_detail

// A value moving from where it is when the tween starts (read through the
// getter) to an end value, written through the setter each step.
template <class T>
class Tweener : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

  protected:
    void Startup() override {
        start_ = getter_();
        if (relative())
            end_ = tween_detail::Add(start_, end_);
        change_ = tween_detail::Sub(end_, start_);
    }

    void Apply(float loopTime, int loopIndex) override {
        T value = tween_detail::Add(start_, tween_detail::Mul(change_, EasedFraction(loopTime, loopIndex)));
        if (loopType() == LoopType::Incremental) {
            value = tween_detail::Add(value, tween_detail::Mul(change_, static_cast<float>(loopIndex)));
        }
        if (snapping())
            value = tween_detail::Round(value);
        setter_(value);
    }

  private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    T change_{};
};

// A tween whose shape is a function of the eased fraction (jumps, punches,
// shakes): `startup` runs when it is first reached, `apply` on every step.
class FunctionTweener : public Tween {
  public:
    using StartupFn = std::function<void()>;
    // The raw fraction of the loop (0..1, after yoyo), the eased one, and the loop index.
    using ApplyFn = std::function<void(float raw, float eased, int loopIndex)>;

    FunctionTweener(float duration, StartupFn startup, ApplyFn apply)
        : Tween(duration), startup_(std::move(startup)), apply_(std::move(apply)) {}

  protected:
    void Startup() override {
        if (startup_)
            startup_();
    }
    void Apply(float loopTime, int loopIndex) override {
        const float d = Duration(false);
        float raw = d > 0 ? std::clamp(loopTime / d, 0.0f, 1.0f) : 1.0f;
        if (loopType() == LoopType::Yoyo && loopIndex % 2 == 1)
            raw = 1 - raw;
        apply_(raw, EasedFraction(loopTime, loopIndex), loopIndex);
    }

  private:
    StartupFn startup_;
    ApplyFn apply_;
};

}  // namespace engine
