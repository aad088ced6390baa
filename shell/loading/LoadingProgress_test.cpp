// Loading progress: the weighted sum, the minimum rate over game time,
// completions, dropped tasks and the four kinds of task.
#include "shell/loading/LoadingProgress.h"

#include <gtest/gtest.h>

#include "foundation/time/IGameTimeService.h"
#include "foundation/util/Exceptions.h"
#include "shell/loading/AssetBundlesLoadingProgressTask.h"
#include "shell/loading/AsyncLoadingProgressTask.h"
#include "shell/loading/LinearLoadingProgressTask.h"
#include "shell/loading/MainControllerLoadingProgressTask.h"
#include "shell/testing/FakeAssets.h"

namespace {

// A clock that moves only when a test changes it. It starts at 100 rather than 0, so a minimum
// computed without subtracting the start time would show up as a wrong value.
class ManualGameTime : public Halvorn::Time::IGameTimeService {
  public:
    engine::DateTime UtcNow() const override { return {}; }
    int FrameCount() const override { return 0; }
    double GameTime() const override { return now; }
    double now = 100;
};

// Reports whatever progress the test sets and never calls back; the user-ready event is raised by
// the test itself.
class FakeUserManager : public IUserManager {
  public:
    void GetOrCreateUser(const std::string&, SuccessCallback, ErrorCallback) override {}
    float GetProgress() const override { return progress; }
    float progress = 0;
};

class LoadingProgressTest : public ::testing::Test {
  protected:
    std::shared_ptr<LinearLoadingProgressTask> Linear(float weight, float rate) {
        return std::make_shared<LinearLoadingProgressTask>(weight, rate, time);
    }

    // Declared before the progress so that it is destroyed after it: the tasks keep a pointer to
    // this clock.
    ManualGameTime time;
    LoadingProgress progress;
};

TEST_F(LoadingProgressTest, AFreshProgressReadsZero) {
    EXPECT_EQ(progress.GetProgress(), 0.0f);
}

// With weight 0.45 and rate 0.1, 5 seconds give 0.5 x 0.45 = 0.225. The minimum reaches 1 at 10
// seconds, so 60 seconds still give 0.45.
TEST_F(LoadingProgressTest, ASilentTaskMovesAtItsMinimumRateUpToItsWholeWeight) {
    progress.AddTask(Linear(0.45f, 0.1f));
    struct {
        double seconds;
        float want;
    } cases[] = {{0, 0}, {1, 0.045f}, {5, 0.225f}, {10, 0.45f}, {60, 0.45f}};
    const double start = time.now;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        time.now = start + c.seconds;
        EXPECT_NEAR(progress.GetProgress(), c.want, 1e-5f);
    }
}

// After one second the minimum is 0.1. An own progress of 0.5 beats it and gives 0.5 x 0.2 = 0.1;
// lowered to 0.05 it loses, and the value falls back to 0.1 x 0.2 = 0.02.
TEST_F(LoadingProgressTest, ATaskOwnProgressAheadOfItsMinimumWins) {
    auto request = std::make_shared<ShellTesting::FakeAssetRequest>();
    progress.AddTask(std::make_shared<AsyncLoadingProgressTask>(request, 0.2f, 0.1f, time));
    request->progressValue = 0.5f;
    time.now += 1;
    EXPECT_NEAR(progress.GetProgress(), 0.1f, 1e-6f) << "0.5 of 0.2, not the minimum 0.1 of 0.2";
    request->progressValue = 0.05f;
    EXPECT_NEAR(progress.GetProgress(), 0.02f, 1e-6f) << "the minimum when it is ahead";
}

// The rate is 0, so nothing but the completion can move the value from 0.8 to 1.0.
TEST_F(LoadingProgressTest, CompletionMovesTheWholeWeightIntoTheBaseAtOnce) {
    auto request = std::make_shared<ShellTesting::FakeAssetRequest>();
    progress.SetBaseProgress(0.8f);
    progress.AddTask(std::make_shared<AsyncLoadingProgressTask>(request, 0.2f, 0.0f, time));
    EXPECT_NEAR(progress.GetProgress(), 0.8f, 1e-6f);
    request->Completed(*request);  // completes while it still reports 0
    EXPECT_NEAR(progress.baseProgress(), 1.0f, 1e-6f);
    EXPECT_TRUE(progress.tasks().empty());
    // The finished task is still alive in the progress's completed list and still hears the
    // request, but the progress no longer listens to the task.
    request->Completed(*request);
    EXPECT_NEAR(progress.GetProgress(), 1.0f, 1e-6f) << "a second completion adds nothing";
}

// Just before the drop the two tasks are worth 0.2 x 0.15 + 1 x 0.1 = 0.13. Setting the base
// replaces that sum instead of adding to it, so exactly 0.3 remains.
TEST_F(LoadingProgressTest, ADroppedTaskThatCompletesLaterChangesNothing) {
    auto request = std::make_shared<ShellTesting::FakeAssetRequest>();
    progress.AddTask(std::make_shared<AsyncLoadingProgressTask>(request, 0.15f, 0.1f, time));
    progress.AddTask(Linear(0.1f, 1.0f));
    time.now += 2;
    progress.SetBaseProgress(0.3f);
    EXPECT_TRUE(progress.tasks().empty());
    EXPECT_NEAR(progress.GetProgress(), 0.3f, 1e-6f) << "their shares are lost";
    request->Finish();
    EXPECT_NEAR(progress.GetProgress(), 0.3f, 1e-6f);
}

// A base of 0.9 and a full weight of 0.2 add up to 1.1, so keeping the weights within 1 is up to
// the caller.
TEST_F(LoadingProgressTest, TheValueIsNotClamped) {
    progress.SetBaseProgress(0.9f);
    progress.AddTask(Linear(0.2f, 1.0f));
    time.now += 1;
    EXPECT_NEAR(progress.GetProgress(), 1.1f, 1e-6f);
}

TEST_F(LoadingProgressTest, AContentLoadCompletesItsTaskWhetherItSucceededOrNot) {
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        // Declared before the progress, because the task's destructor removes its handler from
        // this manager.
        ShellTesting::FakeAssetManager assetManager;
        LoadingProgress content;
        content.AddTask(std::make_shared<AssetBundlesLoadingProgressTask>(assetManager, 0.15f, 0.1f, time));
        assetManager.downloadProgressValue = 0.6f;
        // The clock has not moved, so the minimum is 0 and the value is 0.6 x 0.15 = 0.09.
        EXPECT_NEAR(content.GetProgress(), 0.09f, 1e-6f) << "reads the download progress";
        assetManager.loadCompleted(success);
        EXPECT_NEAR(content.GetProgress(), 0.15f, 1e-6f);
        EXPECT_TRUE(content.tasks().empty());
    }
}

// Half of the weight 0.45 on a base of 0.3 gives 0.525, and the event then moves the whole weight
// in, for 0.75.
TEST_F(LoadingProgressTest, ThePlayerTaskReadsTheUserManagerAndCompletesOnTheNextUserReadyEvent) {
    FakeUserManager userManager;
    engine::Event<int> userReady;
    progress.SetBaseProgress(0.3f);
    progress.AddTask(
        std::make_shared<MainControllerLoadingProgressTask>(userManager, userReady, 0.45f, 0.1f, time));
    userManager.progress = 0.5f;
    EXPECT_NEAR(progress.GetProgress(), 0.525f, 1e-6f);
    userReady(1);
    EXPECT_NEAR(progress.GetProgress(), 0.75f, 1e-6f);
    EXPECT_TRUE(userReady.Empty()) << "it stops listening once it has completed";
}

// Neither task completes here, so it is their destructors, run when the progress goes out of
// scope, that must empty both events.
TEST_F(LoadingProgressTest, TasksGoneWithTheirProgressLeaveNoHandlerBehind) {
    ShellTesting::FakeAssetManager assetManager;
    engine::Event<int> userReady;
    FakeUserManager userManager;
    {
        LoadingProgress shortLived;
        shortLived.AddTask(
            std::make_shared<AssetBundlesLoadingProgressTask>(assetManager, 0.15f, 0.1f, time));
        shortLived.AddTask(
            std::make_shared<MainControllerLoadingProgressTask>(userManager, userReady, 0.45f, 0.1f, time));
    }
    EXPECT_TRUE(assetManager.loadCompleted.Empty());
    EXPECT_TRUE(userReady.Empty());
    EXPECT_THROW(progress.AddTask(nullptr), Halvorn::ArgumentNullException);
    EXPECT_THROW(AsyncLoadingProgressTask(nullptr, 0.2f, 0, time), Halvorn::ArgumentNullException);
}

}  // namespace
