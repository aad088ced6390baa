/*
 * Checks the math helpers against values worked out by hand, and the smoothing step and the random
 * draw by limits that must hold. Many cases sit where results change: at wrap points, at exactly
 * half a turn, on ties, and at input that must throw.
 */
#include "foundation/math/MathUtils.h"

#include <gtest/gtest.h>

#include "engine/random/Random.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(MathUtils, Angles) {
    struct Case {
        const char* name;
        float got;
        float want;
    };
    const Case cases[] = {
        {"DeltaAngle(350, 10)", MathUtils::DeltaAngle(350, 10), 20},
        {"DeltaAngle(10, 350)", MathUtils::DeltaAngle(10, 350), -20},
        {"DeltaAngle(0, 180)", MathUtils::DeltaAngle(0, 180), 180},
        {"DeltaAngle(0, 181)", MathUtils::DeltaAngle(0, 181), -179},
        {"NormalizeAngle(-90)", MathUtils::NormalizeAngle(-90), 270},
        {"NormalizeAngle(720)", MathUtils::NormalizeAngle(720), 0},
        {"NormalizeAngle(359.5)", MathUtils::NormalizeAngle(359.5f), 359.5f},
        {"Repeat(7, 5)", MathUtils::Repeat(7, 5), 2},
        {"Repeat(-1, 5)", MathUtils::Repeat(-1, 5), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.want, 1e-4);
    }
}

TEST(MathUtils, WrappedIndices) {
    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(-1, 5), 4);
    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(7, 5), 2);
    // -10 % 5 is 0, and adding 5 must not leave 5, which the last % prevents.
    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(-10, 5), 0);
    EXPECT_THROW(MathUtils::GetWrappedArrayIndex(3, 0), std::domain_error);
    EXPECT_FLOAT_EQ(MathUtils::SqrMagnitudeDifference(Vector2{1, 2}, Vector2{4, 6}), 25);
    EXPECT_FLOAT_EQ(MathUtils::SqrMagnitudeDifference(Vector3{1, 2, 3}, Vector3{1, 2, 5}), 4);
}

TEST(MathUtils, SmoothDamp) {
    float velocity = 0;
    // With no time passed nothing may move, although the target is 10 away.
    EXPECT_FLOAT_EQ(MathUtils::SmoothDamp(0, 10, velocity, 1, 100, 0), 0);
    EXPECT_FLOAT_EQ(velocity, 0);
    // Steps approach the target without passing it.
    float x = 0;
    // 200 steps of 1/60 second make about 3.3 seconds, some eleven times the smoothing time, so
    // the value has settled; velocity carries over from step to step.
    for (int i = 0; i < 200; ++i) {
        x = MathUtils::SmoothDamp(x, 10, velocity, 0.3f, 100, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    // A huge step would overshoot: it lands on the target and stops.
    velocity = 50;
    // omega is 20 and the decay factor 1 / 2093, so the raw step gives 10 + 47.9 / 2093, about
    // 10.02, which lies past the target.
    EXPECT_FLOAT_EQ(MathUtils::SmoothDamp(9.9f, 10, velocity, 0.1f, 100, 1), 10);
    EXPECT_FLOAT_EQ(velocity, 0);
    // The angle form turns the short way: from 350 to 10 it goes up.
    velocity = 0;
    EXPECT_GT(MathUtils::SmoothDampAngle(350, 10, velocity, 0.5f, 1000, 0.1f), 350);
}

TEST(BitUtils, Bits) {
    EXPECT_EQ(BitUtils::SetBitPosition(0, 3), 8);
    EXPECT_EQ(BitUtils::SetBitPosition(8, 0), 9);
    EXPECT_THROW(BitUtils::SetBitPosition(0, 8), std::overflow_error);
    // 35 & 31 is 3, so this and the next line ask for the same bit.
    EXPECT_TRUE(BitUtils::IsBitSet(8, 35));
    EXPECT_TRUE(BitUtils::IsBitSet(8, 3));
    EXPECT_FALSE(BitUtils::IsBitSet(8, 2));
    // 255 has bits 0 to 7 set; position 8 lies beyond them and reads as false, where
    // SetBitPosition would throw.
    EXPECT_FALSE(BitUtils::IsBitSet(255, 8));
}

TEST(FloatRange, DrawsWithinBothEnds) {
    const FloatRange bounce(0.2f, 0.8f);
    for (int i = 0; i < 100; ++i) {
        const float v = bounce.GetRandom();
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 0.8f);
    }
}

TEST(ShapeUtils, WindingAndOutwardNormals) {
    // Goes up the left side first, which is clockwise with y pointing up.
    const std::vector<Vector2> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_TRUE(ShapeUtils::IsClockwise(square));
    const auto normals = ShapeUtils::GetNormals(square);
    ASSERT_EQ(normals.size(), 4u);
    EXPECT_EQ(normals[0], (Vector2{-1, 0}));
    EXPECT_EQ(normals[1], (Vector2{0, 1}));
    const std::vector<Vector2> reversed(square.rbegin(), square.rend());
    EXPECT_FALSE(ShapeUtils::IsClockwise(reversed));
    // Edges of the reversed square: (1,0)->(1,1) faces +x, (1,1)->(0,1) faces +y.
    const auto outward = ShapeUtils::GetNormals(reversed);
    EXPECT_EQ(outward[0], (Vector2{1, 0}));
    EXPECT_EQ(outward[1], (Vector2{0, 1}));
    // z takes the part of y, and the common height 5 leaves no trace in the normals.
    const auto flat =
        ShapeUtils::GetNormals(std::vector<Vector3>{{0, 5, 0}, {0, 5, 1}, {1, 5, 1}, {1, 5, 0}});
    EXPECT_EQ(flat[0], (Vector3{-1, 0, 0}));
    try {
        ShapeUtils::IsClockwise({{0, 0}, {1, 1}});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "To determine if a shape is clockwise, the algorithm needs at least 3 vertices.");
    }
}

TEST(BoundsUtils, ClosestVerticalFace) {
    const engine::Bounds box({0, 0, 0}, {2, 2, 2});  // from -1 to 1
    Vector3 direction;
    // Equally near min-x and max-z: min-x wins.
    EXPECT_EQ(BoundsUtils::GetClosestXZPointOnBounds(box, {-0.5f, 3, 0.5f}, direction),
              (Vector3{-1, 3, 0.5f}));
    EXPECT_EQ(direction, (Vector3{-1, 0, 0}));
    // The distances are 1.2, 0.8, 1.9 and 0.1, so the last face, max z, wins.
    EXPECT_EQ(BoundsUtils::GetClosestXZPointOnBounds(box, {0.2f, 0, 0.9f}, direction), (Vector3{0.2f, 0, 1}));
    EXPECT_EQ(direction, (Vector3{0, 0, 1}));
}

TEST(RectUtils, EncapsulateMovesOneEdge) {
    engine::Rect r(0, 0, 10, 10);
    // x moves down to -5 with width 15, and the top edge of y up to 15; the opposite edges stay at
    // 10 and 0.
    RectUtils::Encapsulate(r, {-5, 15});
    EXPECT_EQ(r, engine::Rect::MinMax(-5, 0, 10, 15));
    // A point inside changes nothing.
    RectUtils::Encapsulate(r, {3, 3});
    EXPECT_EQ(r, engine::Rect::MinMax(-5, 0, 10, 15));
}

}  // namespace
