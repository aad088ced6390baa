/*
 * Drives one fake request directly, without a bundle service: the clock override supplies the
 * elapsed time and package.Update() finishes the real operation, so each half of isDone can be
 * held back in turn.
 */
#include "foundation/assets/DebugAssetDownloadRequest.h"

#include <gtest/gtest.h>

#include "engine/time/SystemClock.h"
#include "foundation/assets/DebugAssetBundleAssetService.h"
#include "foundation/assets/content/ContentPackage.h"

namespace Halvorn::AssetManagement {
namespace {

TEST(DebugAssetDownloadRequest, RisesInFiveStepsAndWaitsForBoth) {
    engine::SystemClock::SetMonotonicOverride(0);
    Content::ContentPackage package;
    const AsyncOperationHandle real = package.DownloadDependenciesAsync("default");
    DebugAssetDownloadRequest request(DownloadOperationName::DownloadDependencies, real,
                                      DebugAssetBundleAssetService::DOWNLOAD_SIZE,
                                      DebugAssetBundleAssetService::DOWNLOAD_DURATION);
    package.Update();  // the real download is over at once
    ASSERT_TRUE(real.IsDone());
    EXPECT_EQ(request.size(), 150000000);
    std::vector<float> steps;
    for (int tenth = 0; tenth <= 50; tenth += 5) {
        // Multiplying before dividing keeps the half seconds: tenth 25 becomes 2.5 seconds, which
        // the request counts as 2.
        engine::SystemClock::SetMonotonicOverride(tenth * engine::TimeSpan::TicksPerSecond / 10);
        steps.push_back(request.percentComplete());
        EXPECT_EQ(request.isDone(), tenth >= 50) << tenth;
    }
    // Exact comparison works because each step is a small whole number divided by 5 in float,
    // which rounds to the same value as the literal.
    EXPECT_EQ(steps, (std::vector<float>{0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f}));

    // Five seconds over but the real download not: not done.
    const AsyncOperationHandle slow = package.DownloadDependenciesAsync("default");
    DebugAssetDownloadRequest waiting(DownloadOperationName::DownloadDependencies, slow, 1, 5);
    // The second request started with the clock at 5 seconds, so 55 have passed, well over its 5.
    engine::SystemClock::SetMonotonicOverride(60 * engine::TimeSpan::TicksPerSecond);
    EXPECT_FALSE(waiting.isDone());
    package.Update();
    EXPECT_TRUE(waiting.isDone());
    engine::SystemClock::ClearMonotonicOverride();
}

}  // namespace
}  // namespace Halvorn::AssetManagement
