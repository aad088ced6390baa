/*
 * Checks the image geometry by exact pieces at known places and by total area. Area catches gaps
 * and overlaps that a check of single pieces would miss. No renderer or scene is needed, since the
 * functions work on plain values.
 */
#include "engine/ui/ImageMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

float Area(const std::vector<ImagePiece>& pieces) {
    float a = 0;
    for (const ImagePiece& p : pieces) a += p.rect.width * p.rect.height;
    return a;
}

// The area of the fan, in 0..1 of the square.
float FanArea(const std::vector<Vector2>& fan) {
    // Sums half the cross product of each triangle's two sides from the centre. The absolute value
    // makes clockwise and counterclockwise fans count alike.
    float a = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 u = fan[i] - fan[0];
        const Vector2 v = fan[i + 1] - fan[0];
        a += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

TEST(ImageMesh, SlicedCornersKeepTheirSizeAndShrinkAlikeInASmallRectangle) {
    const SpriteBorder border{6, 6, 6, 6};
    const auto big = SlicedPieces(Rect(0, 0, 100, 50), {24, 24}, border, 1);
    ASSERT_EQ(big.size(), 9u);
    EXPECT_EQ(big[0].rect, Rect(0, 0, 6, 6)) << "bottom-left corner at its pixel size";
    EXPECT_EQ(big[0].uv, Rect(0, 0, 0.25f, 0.25f));
    // 88 and 38 are 100 and 50 less two borders of 6; index 4 is the middle because pieces run row
    // by row from the bottom left.
    EXPECT_EQ(big[4].rect, Rect(6, 6, 88, 38)) << "the middle stretches";
    EXPECT_FLOAT_EQ(Area(big), 100 * 50);
    const auto half = SlicedPieces(Rect(0, 0, 100, 50), {24, 24}, border, 0.5f);
    EXPECT_EQ(half[0].rect, Rect(0, 0, 3, 3)) << "two sprite pixels a unit";
    const auto tiny = SlicedPieces(Rect(0, 0, 8, 8), {24, 24}, border, 1);
    // The borders need 12 units but have 8, so each shrinks to 4 and the five pieces between the
    // corners are empty.
    ASSERT_EQ(tiny.size(), 4u) << "no room for edges or middle";
    EXPECT_EQ(tiny[0].rect, Rect(0, 0, 4, 4));
}

TEST(ImageMesh, TilesRepeatFromTheCornerAndTheLastOnesAreCut) {
    const auto tiles = TiledPieces(Rect(10, 20, 25, 10), {10, 10});
    ASSERT_EQ(tiles.size(), 3u);
    // The third tile starts at 10 + 2 * 10 and has 5 of its 10 units left, hence half the uv.
    EXPECT_EQ(tiles[2].rect, Rect(30, 20, 5, 10));
    EXPECT_EQ(tiles[2].uv, Rect(0, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(Area(tiles), 250);
    EXPECT_EQ(TiledPieces(Rect(0, 0, 1e6f, 1e6f), {1, 1}).size(), 1u)
        << "a flood of tiles is one stretched piece";
}

// Fills turn by angle; at each eighth of a turn the filled area of a square is the same share.
TEST(ImageMesh, RadialFansCoverTheirShareOfTheRectangle) {
    // The cases mix sweeps, origins and both directions, with a full and an empty fill as the
    // limits.
    struct {
        int sweep, origin;
        bool clockwise;
        float amount, area;
    } cases[] = {
        {360, 2, true, 0.25f, 0.25f}, {360, 2, true, 0.5f, 0.5f}, {360, 0, false, 0.875f, 0.875f},
        {360, 1, true, 1.0f, 1.0f},   {180, 0, true, 0.5f, 0.5f}, {90, 0, true, 0.5f, 0.5f},
        {90, 3, false, 1.0f, 1.0f},   {360, 2, true, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sweep << " from " << c.origin << " at " << c.amount);
        EXPECT_NEAR(FanArea(RadialFan(c.sweep, c.origin, c.clockwise, c.amount)), c.area, 1e-4f);
    }
    // From the top, clockwise: a quarter is the top-right quarter.
    const auto quarter = RadialFan(360, 2, true, 0.25f);
    // Points come from sine and cosine, so they are compared with a tolerance.
    auto near = [](Vector2 a, Vector2 b) { return Vector2::Distance(a, b) < 1e-5f; };
    EXPECT_TRUE(near(quarter.front(), Vector2(0.5f, 0.5f)));
    EXPECT_TRUE(near(quarter[1], Vector2(0.5f, 1)));
    EXPECT_TRUE(near(quarter.back(), Vector2(1, 0.5f)));
}

}  // namespace
}  // namespace engine
