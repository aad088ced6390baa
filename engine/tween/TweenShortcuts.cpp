/*
 * Builds ready-made tweens for transforms, rect transforms, canvas groups and graphics. Plain
 * value changes go through Tweens::To with a getter and a setter; jumps, rotations, punches and
 * shakes need their own formula and are FunctionTweeners, with one lambda that reads the start and
 * one that places the object. Helpers above them compute hop heights, punch waves and shake paths
 * from the fraction of time passed. The lambdas hold raw pointers, so each tween passes through
 * Own, whose link lets Tween stop before it touches a destroyed object.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tween dies with the object the component sits on (or the component).
template <class T>
std::shared_ptr<T> Own(std::shared_ptr<T> tween, const Component* component) {
    // The target is the component's own address, so killing by target needs that same component,
    // such as the transform and not its game object.
    tween->SetTarget(component);
    tween->SetLink(component);
    return tween;
}

// Height of the hops at a raw fraction: numJumps parabolic arcs.
float Hop(float raw, int numJumps) {
    // Fewer than one jump counts as one. The result runs from 0 to 1: with two jumps, a raw
    // fraction of 0.25 gives f = 0.5 and a height of 4 * 0.5 * 0.5 = 1, the top of the first hop.
    const float n = static_cast<float>(std::max(1, numJumps));
    float f = raw * n;
    f -= std::floor(f);
    if (raw >= 1)
        f = 0;
    return 4 * f * (1 - f);
}

// Punch: out towards the punch, then back and forth with decaying amplitude.
float PunchWave(float raw, int vibrato, float elasticity) {
    // Returns exactly zero at the end, where the sine of a rounded multiple of pi would leave a
    // small remainder.
    if (raw >= 1)
        return 0;
    const float swings = static_cast<float>(std::max(1, vibrato));
    // Each swing is half a sine wave, so odd swings go towards the punch and even ones past the
    // start. With a vibrato of 4 and raw at 0.125 the sine is 1 and the decay 0.875, which gives
    // 0.875 of the punch.
    const float wave = std::sin(raw * kPi * swings);
    const float decay = 1 - raw;
    // Elasticity scales the swings past the start and nothing else; at 0 the object does not go
    // beyond where it began.
    return wave < 0 ? wave * std::clamp(elasticity, 0.0f, 1.0f) * decay : wave * decay;
}

// A small deterministic generator so shakes repeat exactly for the same tween.
struct ShakeNoise {
    std::uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps around by definition, so overflow is part of the sequence.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are mapped to the range from -1 up to, but not
        // including, 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    }
};

// Offsets for a shake: `segments` random points (each within strength,
// turning by up to `randomness` degrees from the last direction), eased
// between, zero at both ends.
std::shared_ptr<std::vector<Vector3>> ShakePoints(float duration, Vector3 strength, int vibrato,
                                                  float randomness, bool fadeOut, std::uint32_t seed) {
    // A vibrato of 10 over 1 second gives 10 segments and 11 points. The minimum of two leaves at
    // least one point between the zero ends, so even a very short shake moves.
    const int segments = std::max(2, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
    auto points = std::make_shared<std::vector<Vector3>>();
    points->push_back(Vector3::zero());
    ShakeNoise noise{seed};
    float angle = noise.Next() * 180;
    const float turn = std::clamp(randomness, 0.0f, 180.0f);
    for (int i = 1; i < segments; ++i) {
        // The fade falls in a straight line over the points: with 10 segments, point 5 has half
        // the strength and point 9 a tenth.
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(segments) : 1;
        // Heads for the opposite side, off by up to `turn` degrees. Each point draws noise twice,
        // here and for z, so one more or one less draw changes the rest of the shake.
        angle += 180 + noise.Next() * turn;
        const float radians = angle * kPi / 180;
        // One direction drives x and y as cosine and sine. It says nothing about z, which switches
        // sign at every point and takes a random size.
        points->push_back(Vector3(strength.x * std::cos(radians) * fade,
                                  strength.y * std::sin(radians) * fade,
                                  strength.z * (i % 2 == 0 ? 1.0f : -1.0f) * fade * std::abs(noise.Next())));
    }
    points->push_back(Vector3::zero());
    return points;
}

// Needs at least two points. The blend between neighbours is linear: with 11 points, raw 0.25 lies
// at 2.5, halfway between points 2 and 3.
Vector3 SamplePoints(const std::vector<Vector3>& points, float raw) {
    const float at = std::clamp(raw, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // At raw 1 the index would be the last point and i + 1 would run past the end, so it stops one
    // earlier and the blend reaches 1.
    const std::size_t i = std::min(points.size() - 2, static_cast<std::size_t>(at));
    return Vector3::Lerp(points[i], points[i + 1], at - static_cast<float>(i));
}

// Made from the address alone, without reading the object, so shakes of one object with the same
// settings follow the same path as long as it lives.
std::uint32_t SeedOf(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p) >> 4) ^ 0x9E3779B9u;
}

}  // namespace

Tween::Ptr Move(Transform* t, Vector3 endValue, float duration, bool snapping) {
    auto tween =
        Tweens::To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue, duration);
    tween->SetSnapping(snapping);
    return Own(tween, t);
}

Tween::Ptr LocalMove(Transform* t, Vector3 endValue, float duration, bool snapping) {
    auto tween = Tweens::To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                            endValue, duration);
    tween->SetSnapping(snapping);
    return Own(tween, t);
}

Tween::Ptr AnchorPos(RectTransform* r, Vector2 endValue, float duration, bool snapping) {
    auto tween = Tweens::To([r] { return r->anchoredPosition(); },
                            [r](Vector2 v) { r->SetAnchoredPosition(v); }, endValue, duration);
    tween->SetSnapping(snapping);
    return Own(tween, r);
}

Tween::Ptr SizeDelta(RectTransform* r, Vector2 endValue, float duration) {
    return Own(Tweens::To([r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, endValue,
                          duration),
               r);
}

Tween::Ptr Jump(Transform* t, Vector3 endValue, float jumpPower, int numJumps, float duration) {
    // The start is read by the first lambda, not here, so movement before the tween begins is
    // taken into account. It is shared because the second lambda must see the value the first one
    // stored.
    auto start = std::make_shared<Vector3>();
    auto tween = std::make_shared<FunctionTweener>(
        duration, [t, start] { *start = t->position(); },
        [t, start, endValue, jumpPower, numJumps](float raw, float eased, int) {
            Vector3 p = Vector3::Lerp(*start, endValue, eased);
            // The hop follows the raw fraction and the travel the eased one, so an ease changes
            // the way along the path but leaves the hops evenly timed.
            p.y += jumpPower * Hop(raw, numJumps);
            t->SetPosition(p);
        });
    return Own(Tweens::Add(tween), t);
}

Tween::Ptr JumpAnchorPos(RectTransform* r, Vector2 endValue, float jumpPower, int numJumps, float duration) {
    auto start = std::make_shared<Vector2>();
    auto tween = std::make_shared<FunctionTweener>(
        duration, [r, start] { *start = r->anchoredPosition(); },
        [r, start, endValue, jumpPower, numJumps](float raw, float eased, int) {
            Vector2 p = Vector2::Lerp(*start, endValue, eased);
            // Same arcs as Jump, added to the anchored position's y.
            p.y += jumpPower * Hop(raw, numJumps);
            r->SetAnchoredPosition(p);
        });
    return Own(Tweens::Add(tween), r);
}

Tween::Ptr Scale(Transform* t, Vector3 endValue, float duration) {
    return Own(Tweens::To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue,
                          duration),
               t);
}

Tween::Ptr Scale(Transform* t, float endValue, float duration) {
    return Scale(t, Vector3(endValue, endValue, endValue), duration);
}

Tween::Ptr Rotate(Transform* t, Vector3 endEuler, float duration) {
    auto from = std::make_shared<Quaternion>();
    auto tween = std::make_shared<FunctionTweener>(
        duration, [t, from] { *from = t->rotation(); },
        [t, from, endEuler](float, float eased, int) {
            const Vector3 start = from->eulerAngles();
            Vector3 delta = endEuler - start;
            // The short way round on each axis.
            for (float* a : {&delta.x, &delta.y, &delta.z}) *a = std::remainder(*a, 360.0f);
            t->SetRotation(Quaternion::Euler(start + delta * eased));
        });
    return Own(Tweens::Add(tween), t);
}

Tween::Ptr LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    auto from = std::make_shared<Quaternion>();
    auto tween = std::make_shared<FunctionTweener>(
        duration, [t, from] { *from = t->localRotation(); },
        [t, from, endEuler](float, float eased, int) {
            const Vector3 start = from->eulerAngles();
            Vector3 delta = endEuler - start;
            // Folded as in Rotate: from 10 to 350 is 340, which becomes -20.
            for (float* a : {&delta.x, &delta.y, &delta.z}) *a = std::remainder(*a, 360.0f);
            t->SetLocalRotation(Quaternion::Euler(start + delta * eased));
        });
    return Own(Tweens::Add(tween), t);
}

Tween::Ptr PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto start = std::make_shared<Vector3>();
    auto tween = std::make_shared<FunctionTweener>(
        duration, [t, start] { *start = t->localScale(); },
        [t, start, punch, vibrato, elasticity](float raw, float, int) {
            // The offset is added to the stored start, not to the current scale, so frames do not
            // pile up and the last one restores the start exactly.
            t->SetLocalScale(*start + punch * PunchWave(raw, vibrato, elasticity));
        });
    tween->SetEase(Ease::Linear);
    return Own(Tweens::Add(tween), t);
}

Tween::Ptr PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto start = std::make_shared<Vector3>();
    auto tween = std::make_shared<FunctionTweener>(
        duration, [t, start] { *start = t->localPosition(); },
        [t, start, punch, vibrato, elasticity](float raw, float, int) {
            // Uses the raw fraction, so the wave and its decay take no part in easing.
            t->SetLocalPosition(*start + punch * PunchWave(raw, vibrato, elasticity));
        });
    tween->SetEase(Ease::Linear);
    return Own(Tweens::Add(tween), t);
}

Tween::Ptr ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    auto start = std::make_shared<Quaternion>();
    auto points = ShakePoints(duration, strength, vibrato, randomness, fadeOut, SeedOf(t));
    auto tween = std::make_shared<FunctionTweener>(
        duration, [t, start] { *start = t->localRotation(); },
        [t, start, points](float raw, float, int) {
            // Multiplied onto the stored start. The path begins and ends with a zero offset, so
            // the rotation returns to where it was.
            t->SetLocalRotation(*start * Quaternion::Euler(SamplePoints(*points, raw)));
        });
    tween->SetEase(Ease::Linear);
    return Own(Tweens::Add(tween), t);
}

Tween::Ptr ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    auto start = std::make_shared<Vector3>();
    // The factor gives this shake another seed than ShakeRotation, so both run on one transform do
    // not follow the same noise.
    auto points = ShakePoints(duration, strength, vibrato, randomness, fadeOut, SeedOf(t) * 31u);
    auto tween = std::make_shared<FunctionTweener>(
        duration, [t, start] { *start = t->localPosition(); },
        [t, start, points](float raw, float, int) {
            t->SetLocalPosition(*start + SamplePoints(*points, raw));
        });
    tween->SetEase(Ease::Linear);
    return Own(Tweens::Add(tween), t);
}

Tween::Ptr Fade(CanvasGroup* g, float endAlpha, float duration) {
    return Own(Tweens::To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, endAlpha, duration), g);
}

Tween::Ptr Fade(Graphic* g, float endAlpha, float duration) {
    // Writes alpha alone, so the other channels can change meanwhile. ColorTo writes all four and
    // would compete with this for alpha.
    return Own(Tweens::To([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, endAlpha, duration),
               g);
}

Tween::Ptr ColorTo(Graphic* g, Color endValue, float duration) {
    return Own(Tweens::To([g] { return g->color; }, [g](Color v) { g->color = v; }, endValue, duration), g);
}

}  // namespace engine::Tw
