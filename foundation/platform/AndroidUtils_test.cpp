/*
 * Calls the static queries directly, with no fixture or runtime set up, and checks that each gives
 * its empty answer and that repeating one changes nothing.
 */
#include "foundation/platform/AndroidUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(AndroidUtils, EveryQueryAnswersNoneOnThisPlatform) {
    EXPECT_EQ(AndroidUtils::GetCurrentActivity(), nullptr);
    EXPECT_EQ(AndroidUtils::GetAndroidId(), std::nullopt);
    EXPECT_EQ(AndroidUtils::GetAndroidId(), std::nullopt);  // asks again, still none
    EXPECT_EQ(AndroidUtils::GetAdvertisingId(), std::nullopt);
    EXPECT_EQ(AndroidUtils::GetSDKLevel(), 0);
    EXPECT_NO_THROW(AndroidUtils::OpenAppSettings());
}

}  // namespace
