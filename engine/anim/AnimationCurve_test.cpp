/*
 * Checks curve evaluation against values worked out by hand, and the order and indices of keys as
 * they are added, moved and removed.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Rising slope 2 at both ends of [0,1] from 0 to 1: overshoots the straight line.
    const AnimationCurve steep({{0, 0, 0, 2}, {1, 1, 2, 0}});
    // The infinite out slope holds the value 1 until the second key, where the curve jumps to 5.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    const AnimationCurve three({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}});
    struct {
        const char* name;
        // The cases refer to the curves above, which must outlive the table.
        const AnimationCurve& curve;
        float time;
        float want;
    } cases[] = {
        {"linear start", linear, 0, 0},
        {"linear quarter", linear, 0.5f, 1},
        {"linear middle", linear, 1, 2},
        {"linear end", linear, 2, 4},
        {"before first", linear, -3, 0},
        {"after last", linear, 9, 4},
        {"ease quarter", ease, 0.25f, 0.15625f},
        {"ease middle", ease, 0.5f, 0.5f},
        {"ease three quarters", ease, 0.75f, 0.84375f},
        {"steep quarter", steep, 0.25f, 0.34375f},
        {"step holds", step, 0.99f, 1},
        {"step end", step, 1, 5},
        {"second segment", three, 1.5f, 5},
        {"on middle key", three, 1, 10},
    };
    // With flat tangents from 0 to 1 the blend is 3s² - 2s³, so the ease at 0.25 gives 0.1875 -
    // 0.03125 = 0.15625.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.want, 1e-5f);
    }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(1), 0);
    EXPECT_EQ(curve.LastKeyTime(), 0);
    // A single key answers its value on both sides of its time.
    curve.AddKey(2, 7);
    EXPECT_EQ(curve.Evaluate(-1), 7);
    EXPECT_EQ(curve.Evaluate(5), 7);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    EXPECT_EQ(curve.AddKey(3, 3), 1);
    EXPECT_EQ(curve.AddKey(2, 2), 1);
    EXPECT_EQ(curve.AddKey(2, 9), -1) << "a second key at the same time is refused";
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.LastKeyTime(), 3);
    // Taking out time 1 leaves 2 and 3, so the key at time 4 lands at index 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{4, 4, 0, 0}), 2);
    EXPECT_EQ(curve[0].time, 2);
    // Time 3 is taken, so the key of time 2 goes back to index 0 with its value 2, which the next
    // check confirms.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{3, 0, 0, 0}), 0) << "moving onto another key keeps the old key";
    EXPECT_EQ(curve[0].value, 2);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
}

}  // namespace
}  // namespace engine
