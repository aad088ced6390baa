/*
 * Checks EaseValue in three ways: against values that follow from the formulas, at both ends of
 * the non-flash curves, and at the turning points of the flash ease. The comparisons allow a small
 * tolerance because the curves are computed in float. Overshoot, period and amplitude stay at
 * their defaults except in the flash test.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Ease, StandardCurvesAtChosenPoints) {
    // The wanted values can be checked by hand: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    struct {
        Ease ease;
        const char* name;
        float t;
        float want;
    } cases[] = {
        {Ease::Linear, "Linear", 0.3f, 0.3f},
        {Ease::Unset, "Unset is OutQuad", 0.5f, 0.75f},
        {Ease::InQuad, "InQuad", 0.5f, 0.25f},
        {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
        {Ease::InOutQuad, "InOutQuad low", 0.25f, 0.125f},
        {Ease::InOutQuad, "InOutQuad high", 0.75f, 0.875f},
        {Ease::InCubic, "InCubic", 0.5f, 0.125f},
        {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
        {Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
        {Ease::InQuart, "InQuart", 0.5f, 0.0625f},
        {Ease::OutQuint, "OutQuint", 0.5f, 0.96875f},
        {Ease::InSine, "InSine", 0.5f, 0.29289322f},
        {Ease::OutSine, "OutSine", 0.5f, 0.70710678f},
        {Ease::InOutSine, "InOutSine", 0.5f, 0.5f},
        {Ease::InExpo, "InExpo", 0.5f, 0.03125f},
        {Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
        {Ease::InCirc, "InCirc", 0.6f, 0.2f},
        {Ease::OutCirc, "OutCirc", 0.4f, 0.8f},
        {Ease::InBack, "InBack dips below zero", 0.3f, -0.0801995f},
        {Ease::OutBack, "OutBack overshoots", 0.7f, 1.0801995f},
        {Ease::OutBounce, "OutBounce first arc", 0.2f, 0.3025f},
        {Ease::InBounce, "InBounce", 0.8f, 0.6975f},
        {Ease::OutElastic, "OutElastic end", 1.0f, 1.0f},
        {Ease::InElastic, "InElastic start", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, which would otherwise show only numbers.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-4f);
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum's order: the range stops before the flash eases, whose end value depends
    // on the step count. A new ease placed inside the range is covered automatically.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-3f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-3f);
    }
}

TEST(Ease, FlashReturnsToStartAfterAnEvenNumberOfFlashes) {
    // The third argument is the step count. With 2 steps the first peaks at 0.5 and the second
    // falls to 0; with 3 the last step rises, so it ends at 1.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2), 1, 1e-4f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f, 2), 0, 1e-4f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f, 3), 1, 1e-4f);
}

}  // namespace
}  // namespace engine
