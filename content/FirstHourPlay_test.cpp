// A new player's first hour, played headless by the scripted player from an empty data folder,
// with the tutorials on: taps and drags only, through the event system, on the manual clock.
// It must get through the welcome, reach level 2, fill orders and complete the first area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "content/testing/GameRunFixture.h"
#include "content/testing/ScriptedPlayer.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "shell/main/AppLauncher.h"
#include "tutorial/manager/TutorialManager.h"

namespace {

class FirstHourPlayTest : public GameRunFixture {
  protected:
    FirstHourPlayTest() : GameRunFixture(OSTREL_BUNDLE_DIR, Tutorials::On) {}
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        GameRunFixture::SetUp();
    }
    void TearDown() override {
        GameRunFixture::TearDown();
        engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    }
};

constexpr int kWelcomeTutorial = 70001;
constexpr int kFerryLanding = 60111;
constexpr int kBoathouse = 60112;

TEST_F(FirstHourPlayTest, ANewPlayerGetsThroughTheWelcomeAndCompletesTheFirstAreaWithinTheHour) {
    AppLauncher::OnApplicationLoaded();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    ScriptedPlayer player(*runtime, 1.0 / 20, 4);
    const auto welcomed = [&] { return player.tutorialsCompleted().count(kWelcomeTutorial) > 0; };
    const bool done = player.PlayUntil(
        [&] {
            return welcomed() && player.level() >= 2 && player.ordersFilled() >= 6 &&
                   player.areaComplete(kFerryLanding) && player.areaUnlocked(kBoathouse);
        },
        60);
    for (const auto& [kind, count] : player.moves())
        std::printf("autoplay: %d %s moves\n", count, kind.c_str());
    std::printf("autoplay: %.1f game minutes, level %d, %d orders, %d tasks, %d areas\n", player.minutes(),
                player.level(), player.ordersFilled(), player.tasksDone(), player.areasCompleted());
    EXPECT_TRUE(done);
    EXPECT_TRUE(welcomed()) << "the welcome tutorial";
    EXPECT_GE(player.level(), 2);
    EXPECT_GE(player.ordersFilled(), 6);
    EXPECT_TRUE(player.areaComplete(kFerryLanding)) << "the first area";
    EXPECT_TRUE(player.areaUnlocked(kBoathouse)) << "the second area";
    // The story's orders are told once: a second slot opened by the level-up must not take the
    // same one again (and pay it twice).
    for (int storyOrder = 50001; storyOrder <= 50006; ++storyOrder)
        EXPECT_LE(std::count(player.filledOrderIds().begin(), player.filledOrderIds().end(), storyOrder), 1)
            << "order " << storyOrder;
}

}  // namespace
