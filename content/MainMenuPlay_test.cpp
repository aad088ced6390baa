// The main menu as a new player meets it, on the built-in bundle from a fresh
// data folder, driven by mouse input through the event system: home with the
// first area, a task bought with the first star, its rewards flying home, the
// next tasks, a task without stars sending the player to the board, and back.
// The save file is read after each step.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Selectable.h"

#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/HeadlessGame.h"
#include "content/testing/InstalledBundles.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/runtime/LoadHooks.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/flows/NotEnoughStarsConfirmationView.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/meta_api/AreaItems.h"
#include "state/meta_api/Reward.h"
#include "state/user/LocalUser.h"
#include "ui/views/ViewManager.h"

namespace {

using namespace Halvorn::AssetManagement;

class MainMenuPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        ASSERT_TRUE(InstallHeadlessGame(*runtime, OSTREL_BUNDLE_DIR, HeadlessTutorials::Off));
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    }
    void TearDown() override {
        ui.reset();
        runtime.reset();
        AppShellHooks::Current() = {};
        StartUpServices::ClearInstallers();
        engine::Input::Reset();
        engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    }

    void Frame() {
        engine::FileWorker::WaitIdle();
        runtime->Step(1.0 / 30);
    }
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) Frame();
        return condition();
    }
    // The view manager of the running start; none before the start has its services.
    static ViewManager* Manager() {
        MainController* controller = MainController::instance();
        return controller && controller->serviceLocator()
                   ? controller->serviceLocator()->GetServiceOrDefault<ViewManager>()
                   : nullptr;
    }
    static ViewManager& Views() { return *Manager(); }
    template <class T>
    static T* Shown() {
        return Views().FindView<T>(true);
    }
    static HomeView* Home() { return Manager() ? Manager()->FindView<HomeView>(false) : nullptr; }
    static MetaTasksView* Tasks() { return Views().FindView<MetaTasksView>(false); }
    static LocalUser& Player() { return *MainController::instance()->localUser(); }

    // A click at the centre of the object, a frame for each move, press and release.
    void Click(const engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        Frame();
        const auto corners =
            dynamic_cast<const engine::RectTransform*>(target->transform())->GetWorldCorners();
        const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::Input::SetMousePosition(at);
        Frame();
        engine::Input::SetMouseButton(0, true);
        Frame();
        engine::Input::SetMouseButton(0, false);
        Frame();
    }
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const auto& entry : Tasks()->entries())
            if (entry && entry->taskDescription())
                ids.push_back(entry->taskDescription()->Id());
        return ids;
    }
    MetaTaskViewEntry* Entry(int taskId) const {
        for (const auto& entry : Tasks()->entries())
            if (entry && entry->taskDescription() && entry->taskDescription()->Id() == taskId)
                return entry.Get();
        return nullptr;
    }
    // The save file as written now.
    static std::string Saved() {
        engine::FileWorker::WaitIdle();
        return engine::Files::ReadAllText(engine::DataFolder::File("json_save")).bytes;
    }
    // Frames until the save file holds the fragment (saves are written a moment after a change).
    bool SavedSoon(const std::string& fragment) {
        return RunUntil([&] { return Saved().find(fragment) != std::string::npos; }, 300);
    }
    static std::string SavedCount(int itemId) {
        const std::string save = Saved();
        const std::string item = "\"id\":" + std::to_string(itemId) + ",\"uid\"";
        const std::size_t at = save.find(item);
        if (at == std::string::npos)
            return "none";
        const std::size_t count = save.find("\"count\":", at);
        return save.substr(count + 8, save.find_first_of(",}", count + 8) - count - 8);
    }

    Halvorn::AssetManagement::testing::DataFolderFixture data;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
};

TEST_F(MainMenuPlayTest, ANewPlayerBuysTheFirstTaskSeesTheNextOnesAndGoesToTheBoardForStars) {
    // Home with the Ferry Landing drawn.
    ASSERT_TRUE(RunUntil([] { return Home() && Home()->gameObject()->activeInHierarchy(); }));
    ASSERT_NE(Home()->areaRenderer(), nullptr);
    ASSERT_NE(Home()->areaRenderer()->area(), nullptr);
    EXPECT_EQ(Home()->areaRenderer()->area()->itemDescription()->areaName, "The Ferry Landing");
    EXPECT_TRUE(SavedSoon("\"AreaItemNode, GameLogic\",\"id\":60111,")) << "the first area is saved";
    EXPECT_EQ(SavedCount(10032), "1");

    // Tasks lists the first task at one star.
    Click(Home()->gameObject()->Find("Buttons/Tasks"));
    ASSERT_TRUE(Tasks()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Listed(), std::vector<int>{62111});
    EXPECT_EQ(Entry(62111)->costLabel->text(), "1");

    // Bought: the landing stage is restored (its change of look plays), then the rewards.
    Click(Entry(62111)->gameObject()->Find("Body"));
    const Site* stage = Player().FindItem<AreaItem>(60111)->FindSiteById(61111);
    EXPECT_TRUE(stage->isComplete);
    EXPECT_EQ(Shown<TaskRewardsView>(), nullptr) << "the site's animation plays first";
    ASSERT_TRUE(RunUntil([] { return Shown<TaskRewardsView>() != nullptr; }));
    std::vector<std::pair<int, int>> rewards;
    for (const auto& reward : Shown<TaskRewardsView>()->rewards())
        rewards.emplace_back(reward->itemDescription->Id(), reward->count);
    EXPECT_EQ(rewards, (std::vector<std::pair<int, int>>{{10014, 5}, {10031, 10}})) << "XP 5 and Coins 10";
    EXPECT_TRUE(SavedSoon("\"id\":62111,\"isComplete\":true,\"completeSeen\":false"));
    EXPECT_TRUE(SavedSoon("\"id\":61111,\"isUnlocked\":false,\"isComplete\":true"));
    EXPECT_EQ(SavedCount(10032), "0");
    EXPECT_EQ(SavedCount(10031), "35");

    // Collect: two icons fly home to their counters, then home is the player's again.
    auto* rewardlets = MainController::instance()->serviceLocator()->GetService<MainMenuRewardletsManager>();
    int flown = 0;
    rewardlets->RewardletsCompleted.Add([&] { flown = static_cast<int>(rewardlets->rewardlets().size()); });
    Click(Shown<TaskRewardsView>()->gameObject()->Find("Panel/Collect"));
    ASSERT_TRUE(RunUntil([&] { return flown > 0; }));
    EXPECT_EQ(flown, 2);
    ASSERT_TRUE(RunUntil([] { return Home()->interactable(); }));

    // Tasks plays the completion once, then lists what it unlocked.
    int completions = 0;
    Tasks()->taskCompletedAnimationStartedEvent.Add([&] { ++completions; });
    Click(Home()->gameObject()->Find("Buttons/Tasks"));
    EXPECT_EQ(Listed(), (std::vector<int>{62111, 62112, 62113}));
    ASSERT_TRUE(RunUntil([&] { return Listed() == std::vector<int>{62112, 62113}; }));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(SavedSoon("\"id\":62111,\"isComplete\":true,\"completeSeen\":true"));

    // No star left for the bell: the offer sends the player to the board.
    Click(Entry(62112)->gameObject()->Find("Body"));
    auto* offer = Shown<NotEnoughStarsConfirmationView>();
    ASSERT_NE(offer, nullptr);
    Click(offer->gameObject()->Find("Panel/Buttons/ToBoard"));
    ASSERT_TRUE(RunUntil([] { return Views().currentScreen() != nullptr; }));
    View* board = Views().currentScreen();
    EXPECT_FALSE(Home()->gameObject()->activeInHierarchy());

    // The board's home button: home again, the save as it was.
    Click(board->gameObject()->Find("Hud/HomeButton"));
    ASSERT_TRUE(RunUntil([] { return Home()->gameObject()->activeInHierarchy(); }));
    EXPECT_TRUE(SavedSoon("\"id\":62112,\"isComplete\":false"));
    EXPECT_EQ(SavedCount(10032), "0");
}

}  // namespace
