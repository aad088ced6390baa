// The main menu's flows over the test town: start-up to home, a task bought
// from the list, the board and back, and the handlers each trip leaves.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/log/Log.h"

#include "meta/flows/NotEnoughStarsConfirmationView.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/testing/MainMenuFixture.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "meta/views/town/TownView.h"
#include "state/context/ITutorialManager.h"

namespace {

using meta_testing::MainMenuFixture;

// The helpers read the views afresh on each call, so a test has to call them again after a tap or
// a frame to see what changed.
class MainMenuFlowTest : public MainMenuFixture {
  protected:
    // The task ids the tasks list shows, in order.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        // Rows that are null or bound to no task are passed over, so the result can be shorter
        // than the list of entries.
        for (const auto& entry : tasks()->entries())
            if (entry && entry->taskDescription())
                ids.push_back(entry->taskDescription()->Id());
        return ids;
    }
    // Gives null for a task that is not listed. The tests below use the result unchecked, so the
    // id must be one the list holds at that moment.
    MetaTaskViewEntry* Entry(int taskId) const {
        for (const auto& entry : tasks()->entries())
            if (entry && entry->taskDescription() && entry->taskDescription()->Id() == taskId)
                return entry.Get();
        return nullptr;
    }
    int DrawnArea() const {
        // Home, its renderer or the area may each be absent; all three cases give 0, which makes a
        // comparison with a real area id fail instead of reading through null.
        AreaRenderer* renderer = home() ? home()->areaRenderer() : nullptr;
        return renderer && renderer->area() ? renderer->area()->itemDescription()->Id() : 0;
    }
};

TEST_F(MainMenuFlowTest, AFreshPlayerStartsInTheFirstGroupWithItsFirstAreaDrawnOnHome) {
    Start();
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_NE(meta.world.live().FindItem(60001), nullptr) << "the initial group is unlocked";
    ASSERT_NE(meta.areas.activeArea(), nullptr);
    EXPECT_EQ(meta.areas.activeArea()->itemDescription()->Id(), 60111);
    EXPECT_TRUE(IsShown(home()));
    EXPECT_EQ(DrawnArea(), 60111);
    EXPECT_FALSE(IsShown(tasks()));
    EXPECT_EQ(meta.world.Differences(), "");
}

TEST_F(MainMenuFlowTest, ATaskBoughtInTheListCompletesItsSiteShowsItsRewardsAndListsWhatItUnlocks) {
    // Two amounts make two rewards for the task, the number the rewards view is checked for below.
    RewardEveryTask({5, 10});
    Start(/*stars=*/1);
    Tap(Part(home(), "Buttons/Tasks"));
    ASSERT_TRUE(IsShown(tasks()));
    EXPECT_EQ(Listed(), std::vector<int>{62111});

    Tap(Entry(62111)->gameObject()->Find("Body"));
    EXPECT_EQ(Top(), "TaskComplete");
    EXPECT_FALSE(IsShown(tasks()));
    // The site is already complete in the live state while the rewards still wait to be collected.
    EXPECT_TRUE(meta.world.live().FindItem<AreaItem>(60111)->FindSiteById(61111)->isComplete);
    TaskRewardsView* rewards = Shown<TaskRewardsView>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->rewards().size(), 2u);

    Tap(Part(rewards, "Panel/Collect"));
    EXPECT_TRUE(FramesUntil([&] { return Top() == "MainMenu"; }));
    EXPECT_TRUE(IsShown(home()));
    // Being shown is not enough: home must also take input again, since the next step taps it.
    EXPECT_TRUE(home()->interactable());

    Tap(Part(home(), "Buttons/Tasks"));
    EXPECT_EQ(Listed(), (std::vector<int>{62111, 62112, 62113})) << "the completion plays before it goes";
    EXPECT_TRUE(FramesUntil([&] { return Listed() == std::vector<int>{62112, 62113}; }, 200));
    // Seen is kept apart from complete. The area is completed only when its tasks are both, so the
    // list has to record that it played this completion.
    EXPECT_TRUE(meta.Area(60111)->FindTask(62111)->completeSeen);
    EXPECT_EQ(meta.world.Differences(), "");
}

TEST_F(MainMenuFlowTest, ATaskWithoutStarsOffersTheBoardWhoseHomeButtonComesBack) {
    // With no stars the task is refused; the single star of the test above was enough to buy it.
    Start(/*stars=*/0);
    Tap(Part(home(), "Buttons/Tasks"));
    Tap(Entry(62111)->gameObject()->Find("Body"));
    auto* offer = Shown<NotEnoughStarsConfirmationView>();
    ASSERT_NE(offer, nullptr);
    // The offer is only a view over the menu, so the flow on top does not change until the player
    // confirms.
    EXPECT_EQ(Top(), "MainMenu");

    Tap(Part(offer, "Panel/Buttons/ToBoard"));
    EXPECT_EQ(Top(), "Game");
    ASSERT_NE(gameFlow->gameView(), nullptr);
    EXPECT_FALSE(IsShown(home()));

    Tap(Part(gameFlow->gameView(), "Home"));
    Frame();
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_TRUE(IsShown(home()));
}

TEST_F(MainMenuFlowTest, TripsToTheBoardLeaveEveryHandlerAsItWas) {
    Start();
    auto counts = [&] {
        // A handler added on each return and never removed would turn a count of 1 into 11 after
        // ten trips; one removed too often would lower it.
        return std::vector<std::size_t>{
            home()->Shown.Count(),    home()->PlayGame.Count(),     home()->OpenTasks.Count(),
            home()->OpenTown.Count(), home()->QuitApp.Count(),      tasks()->Hidden.Count(),
            town()->Hidden.Count(),   town()->AreaSelected.Count(), town()->PreviewAreaGroup.Count()};
    };
    // Both readings are taken with the main menu on top, because handlers may differ while another
    // flow runs.
    const auto before = counts();
    for (int trip = 0; trip < 10; ++trip) {
        Tap(Part(home(), "Buttons/Play"));
        ASSERT_EQ(Top(), "Game") << "trip " << trip;
        Tap(Part(gameFlow->gameView(), "Home"));
        Frame();
        ASSERT_EQ(Top(), "MainMenu") << "trip " << trip;
    }
    EXPECT_EQ(counts(), before);
}

TEST_F(MainMenuFlowTest, AnAreaWhoseTemplateIsMissingIsLoggedAndPlayGoesOnWithoutTheDrawing) {
    // The reference is replaced and the log capture opened before Start, because the area's
    // template is loaded, and its absence logged, during start-up.
    meta.content.Area(60111).areaTemplateReference =
        Halvorn::AssetManagement::AssetReference("Areas/Nowhere");
    RewardEveryTask({5});
    engine::LogCapture log;
    Start(/*stars=*/1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Areas/Nowhere"));
    EXPECT_TRUE(IsShown(home()));
    // Home is left without a renderer, so whatever reads it must allow for null.
    EXPECT_EQ(home()->areaRenderer(), nullptr);

    // Without a drawing the task skips its site and still pays its rewards.
    Tap(Part(home(), "Buttons/Tasks"));
    Tap(Entry(62111)->gameObject()->Find("Body"));
    TaskRewardsView* rewards = Shown<TaskRewardsView>();
    ASSERT_NE(rewards, nullptr);
    Tap(Part(rewards, "Panel/Collect"));
    EXPECT_TRUE(FramesUntil([&] { return Top() == "MainMenu"; }));
    EXPECT_TRUE(meta.Area(60111)->FindTask(62111)->isComplete);
    // One task with one reward of 5 was completed, so a total of 5 means it was paid exactly once.
    EXPECT_EQ(meta.world.live().GetItemCount(*meta.content.coins), 5);
}

}  // namespace

namespace {

// Notes each time it is asked for a tutorial, and whether home showed then.
class AskedTutorials : public engine::Object, public ITutorialManager {
  public:
    explicit AskedTutorials(std::function<bool()> homeShown) : homeShown_(std::move(homeShown)) {}
    bool HasCompleted(const Halvorn::Descriptions::IDescription*) const override { return false; }
    bool TryTriggerTutorial(LocalUser&) override {
        asked.push_back(homeShown_());
        return false;
    }
    std::vector<bool> asked;

  private:
    // A function and not a value, because the manager is built before Start and home's state must
    // be read at the moment of asking.
    std::function<bool()> homeShown_;
};

TEST_F(MainMenuFlowTest, TheFlowAsksForATutorialOnceHomeShows) {
    AskedTutorials tutorials([this] { return IsShown(home()); });
    meta.world.locator.Register(&tutorials);
    // The flow keeps a pointer to its tutorial manager, so after registering one the services are
    // assigned again, before Start.
    mainFlow->AssignServices(meta.world.locator);
    Start();
    // The whole vector is compared: asking twice would give two entries, and asking before home
    // shows would give false.
    EXPECT_EQ(tutorials.asked, std::vector<bool>{true});
    // The manager is a local that is destroyed before the fixture, so it leaves the locator first.
    meta.world.locator.Unregister(&tutorials);
}

}  // namespace
