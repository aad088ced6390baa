/*
 * Runs Display against a real Runtime with a manual clock and checks which renderer is chosen,
 * when screenshots are written and when the run ends. Most tests ask for headless mode and so need
 * no desktop; the window test skips itself when none can be opened. Console logging is switched
 * off around the noisy parts, and LogCapture is used to check messages.
 */
#include "engine/render/Display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

class DisplayTest : public ::testing::Test {
  protected:
    // Display's constructor changes the global screen size, so it is put back for the tests that
    // follow.
    ~DisplayTest() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }
    std::filesystem::path Temp(const std::string& name) {
        // The process id keeps test processes running at the same time from sharing a file.
        return std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".png");
    }
    // Belongs to the fixture and so outlives each test's local Display, whose destructor still
    // removes its callback from it.
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
};

TEST_F(DisplayTest, HeadlessRunsDrawNothingAndOpenNoWindow) {
    DisplayOptions options;
    options.headless = true;
    Display display(*runtime, options);
    EXPECT_FALSE(display.hasWindow());
    // Without a screenshot request, headless mode must not create the off-screen SDL renderer.
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(&display.renderer()), nullptr);
    runtime->StepFrames(2, 1.0 / 60);
    EXPECT_EQ(dynamic_cast<HeadlessBackend*>(&display.renderer())->frames(), 2);
}

TEST_F(DisplayTest, ScreenshotOfFrameNIsWrittenAndTheRunQuits) {
    const auto path = Temp("ostrel_shot_");
    DisplayOptions options;
    options.headless = true;
    options.screenshot = path.string();
    options.screenshotFrame = 3;
    Display display(*runtime, options);
    Log::SetConsoleEnabled(false);
    const int frames = runtime->Run(10);
    Log::SetConsoleEnabled(true);
    // Three frames instead of ten show that the screenshot callback ended the run.
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(display.ok());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

TEST_F(DisplayTest, AScreenshotOfTheNextFrameLeavesTheRunGoing) {
    const auto last = Temp("ostrel_last_");
    const auto next = Temp("ostrel_next_");
    DisplayOptions options;
    options.headless = true;
    options.screenshot = last.string();
    options.screenshotFrame = 4;
    Display display(*runtime, options);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // This path cannot be written, so ok() below would be false if the second request did not
    // replace it.
    display.ScreenshotNextFrame("/nonexistent-folder/replaced.png");
    display.ScreenshotNextFrame(next.string());
    const int frames = runtime->Run(10);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(display.ok());
    // The request was made before the run, so it is served on frame 1, while the run goes on to
    // the final screenshot at frame 4.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot of frame 1 written to " + next.string()));
    EXPECT_GT(std::filesystem::file_size(next), 0u);
    EXPECT_TRUE(std::filesystem::exists(last));
    std::filesystem::remove(next);
    std::filesystem::remove(last);
}

TEST_F(DisplayTest, UnwritableScreenshotIsReported) {
    DisplayOptions options;
    options.headless = true;
    options.screenshot = "/nonexistent-folder/shot.png";
    Display display(*runtime, options);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // `screenshotFrame` is left at 1, so the write is tried and fails on the first frame.
    runtime->Run(5);
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(display.ok());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write the screenshot"));
}

TEST_F(DisplayTest, WindowOnTheDummyVideoDriver) {
    if (!Display::DisplayAvailable())
        GTEST_SKIP() << "no display and no SDL video driver named";
    DisplayOptions options;
    Log::SetConsoleEnabled(false);
    Display display(*runtime, options);
    Log::SetConsoleEnabled(true);
    // A named driver can still fail to open a window, and Display then falls back to another
    // renderer.
    if (!display.hasWindow())
        GTEST_SKIP() << "the video driver opened no window";
    runtime->StepFrames(2, 1.0 / 60);
    EXPECT_GT(Screen::Width(), 0);
    // Holds even if the window was scaled to fit the desktop, because Screen takes its size from
    // the renderer.
    EXPECT_EQ(Screen::Width(), display.renderer().width());
}

}  // namespace
}  // namespace engine
