// The debug menu in the running game, headless: opened with the mouse from the badge of the home
// screen, its rows applied by clicks and typed text through the event system, and what they
// change in the live player, on the heads-up display and in the save file on disk; and a start
// without the developer setting, which has neither the service nor the badge.
#include <gtest/gtest.h>

#include "board/views/BoardDisplay.h"
#include "content/debug/DebugConfiguration.h"
#include "content/testing/GameRunFixture.h"
#include "debug/menu/DebugButton.h"
#include "debug/menu/DebugEntryView.h"
#include "debug/menu/DebugMenu.h"
#include "debug/service/IDebugService.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/time/IGameDateTime.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventsController.h"
#include "meta/views/home/HudCounter.h"
#include "meta/views/rewards/AreaRewardsView.h"
#include "shell/main/AppLauncher.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/AreaItems.h"
#include "state/meta_api/AreaRecords.h"
#include "state/testing/TwinModelHarness.h"
#include "ui/messages/ItemConfirmationView.h"
#include "ui/views/ViewManager.h"

namespace {

// The helpers build on one another: StartGame reaches the home screen, OpenMenu clicks the badge,
// OpenTab picks a page, and Apply or TypeAndApply works a row found by its title. Results are then
// read from the live player, the display and the save file. The ASSERT macros in a helper return
// from that helper alone, so a test that must stop with it wraps the call in
// ASSERT_NO_FATAL_FAILURE.
class DebugMenuRunTest : public GameRunFixture {
  protected:
    DebugMenuRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}

    void StartGame() {
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
        ASSERT_TRUE(RunUntil(OnHome));
        // OnHome says only that the scene is active and a player is loaded, so a few more frames
        // run before a test starts clicking.
        for (int i = 0; i < 30; ++i) Frame();
    }
    // The checks run left to right, so neither a missing scene nor a missing controller is
    // dereferenced while the game is still loading.
    static bool OnHome() {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->name() == MainController::kMainMenuScene && MainController::instance() &&
               MainController::instance()->localUser();
    }
    static DebugButton* Badge() { return engine::FindObjectOfType<DebugButton>(true); }
    // Looked up afresh on each call, never kept, because closing removes the menu. The tests take
    // a null result as the sign that it is closed.
    static DebugMenu* Menu() { return engine::FindObjectOfType<DebugMenu>(); }
    // The click goes to a screen position and not to the object, so the target must be in view at
    // that point. Rows in a scrolling panel need Reveal first.
    void Tap(const engine::GameObject& target) { Press(ScreenPoint(*target.transform())); }
    // Needs the home screen with its badge. The menu is not expected to exist right after the
    // click, so this waits for it and then gives its rows a few frames more.
    void OpenMenu() {
        ASSERT_TRUE(Badge());
        Tap(*Badge()->gameObject());
        ASSERT_TRUE(RunUntil([] { return Menu() != nullptr; }, 30));
        for (int i = 0; i < 3; ++i) Frame();
    }
    // The menu must already be open, since Menu() is used here without a check.
    void OpenTab(const std::string& tab) {
        engine::GameObject* found = Menu()->gameObject()->Find("Panel/Tabs/" + tab);
        ASSERT_TRUE(found);
        Tap(*found);
    }
    // Matches the whole title exactly and returns the first hit. A closed menu gives an empty list
    // and ends like an unknown title: a recorded failure and null. ADD_FAILURE is used because
    // ASSERT macros cannot stand in a function that returns a value.
    DebugEntryView* Row(const std::string& title) {
        DebugMenu* menu = Menu();
        for (DebugEntryView* row : menu ? menu->gameObject()->GetComponentsInChildren<DebugEntryView>(true)
                                        : std::vector<DebugEntryView*>{})
            if (row->title->text() == title)
                return row;
        ADD_FAILURE() << "no row " << title;
        return nullptr;
    }
    // Scrolls the row's panel until the row is inside it, as the wheel would, then clicks Apply.
    void Apply(const std::string& title) {
        DebugEntryView* row = Row(title);
        ASSERT_TRUE(row);
        Reveal(*row);
        Tap(*row->button->gameObject());
    }
    void TypeAndApply(const std::string& title, const std::string& text) {
        DebugEntryView* row = Row(title);
        ASSERT_TRUE(row);
        Reveal(*row);
        auto* field = row->gameObject()->GetComponentInChildren<engine::InputField>();
        // The click puts the focus on the field, so that the keys and text that follow go to it.
        Tap(*field->gameObject());
        // What an earlier apply left in the field goes first, a key at a time.
        for (std::size_t i = 0; i < field->text().size() + 2; ++i) {
            // Down and up get a frame each, so the presses count as separate ones and not as a
            // single held key.
            engine::Input::SetKey(engine::KeyCode::Backspace, true);
            Frame();
            engine::Input::SetKey(engine::KeyCode::Backspace, false);
            Frame();
        }
        engine::Input::AddInputText(text);
        // The field takes the typed text during this frame; clicking the button sooner could apply
        // the old content.
        Frame();
        Tap(*row->button->gameObject());
    }
    // Scrolls down one wheel step at a time until the row lies above a line a quarter of the
    // view's height below the view's own point. With that point at y 300 and a height of 400 the
    // line is at 200: a row at 150 scrolls on, one at 210 is done. After 40 steps it returns
    // without reporting a failure.
    void Reveal(DebugEntryView& row) {
        auto* scroll = row.gameObject()->GetComponentInParent<engine::ScrollRect>();
        const auto* view = dynamic_cast<engine::RectTransform*>(scroll->transform());
        for (int i = 0; i < 40; ++i) {
            const float rowY = ScreenPoint(*row.transform()).y;
            const float bottom = ScreenPoint(*view).y - view->rect().height / 2 * 0.5f;
            if (rowY > bottom)
                return;
            // The wheel acts on what lies under the pointer, so the pointer is placed over the
            // view before the scroll is added.
            engine::Input::SetMousePosition(ScreenPoint(*view));
            engine::Input::AddMouseScroll({0, -1});
            Frame();
        }
    }
    // Compares the whole id list, so a counter that shows coins together with other items is not
    // taken. The result is -1 when no coin counter with a text is found, which keeps that case
    // apart from a real zero.
    static int HudCoins() {
        for (HudCounter* counter : engine::FindObjectsOfType<HudCounter>())
            if (counter->itemIds == std::vector<int>{ItemIdConstants::COIN_CURRENCY_ID} &&
                counter->countText.Get())
                return std::stoi(counter->countText->text());
        return -1;
    }
    // The save file on disk once every write has finished.
    std::unique_ptr<LocalUserNode> OnDisk() {
        for (int i = 0; i < 4; ++i) Frame();
        engine::FileWorker::WaitIdle();
        for (int i = 0; i < 2; ++i) Frame();
        engine::FileWorker::WaitIdle();
        const std::string text = engine::Files::ReadAllText(engine::DataFolder::File("json_save")).bytes;
        return Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()->Deserialize<LocalUserNode>(
            text);
    }
    int SavedCoins() {
        // A file that yields no player gives -1, so it cannot be mistaken for a player with no
        // coins.
        const auto saved = OnDisk();
        return saved ? CountsByDescription(*saved)[ItemIdConstants::COIN_CURRENCY_ID].units : -1;
    }
};

TEST_F(DebugMenuRunTest, WithoutTheSettingThereIsNoDebugServiceAndNoBadgeOnAnyScreen) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_FALSE(Service<IDebugService>());
    EXPECT_FALSE(Badge());
    // The board screen has none either.
    Halvorn::UI::UITag* play = Tag("Home.PlayButton");
    ASSERT_TRUE(play);
    Tap(*play->gameObject());
    // The badge is looked for again only once the board exists; checked sooner, the result would
    // still be about the home screen.
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<BoardDisplay>() != nullptr; }, 240));
    EXPECT_FALSE(Badge());
}

// Same run with the developer setting in place. The configuration is installed before StartGame,
// because the service and the badge come from the start itself. A fatal failure in SetUp makes the
// test body be skipped.
class DebugConfigurationRunTest : public DebugMenuRunTest {
  protected:
    void SetUp() override {
        DebugMenuRunTest::SetUp();
        InstallDebugConfiguration();
        ASSERT_NO_FATAL_FAILURE(StartGame());
    }
};

TEST_F(DebugConfigurationRunTest,
       CoinsAddedAndSetFromTheMenuReachTheHudAndTheFileAndATextThatIsNoNumberChangesNothing) {
    ASSERT_TRUE(Service<IDebugService>());
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EXPECT_TRUE(Menu()->gameObject()->Find("Panel/Pages/GeneralPanel")->activeSelf()) << "General first";
    // The starting amount is read and not assumed, so the test holds for whatever a new player is
    // given. The file has to agree with it first, or the later comparisons would prove nothing
    // about the menu.
    const int coins = Held(ItemIdConstants::COIN_CURRENCY_ID).first;
    ASSERT_EQ(SavedCoins(), coins);

    Apply("Add 100 Coins");
    EXPECT_EQ(Held(ItemIdConstants::COIN_CURRENCY_ID), std::make_pair(coins + 100, coins + 100));
    EXPECT_EQ(HudCoins(), coins + 100);
    EXPECT_EQ(SavedCoins(), coins + 100);

    // The capture must exist before the bad text is applied, or the error would be missed.
    engine::LogCapture log;
    TypeAndApply("Set Coins Count", "abc");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to parse value in count field: 'abc'"));
    EXPECT_EQ(Held(ItemIdConstants::COIN_CURRENCY_ID), std::make_pair(coins + 100, coins + 100));
    EXPECT_EQ(SavedCoins(), coins + 100);

    // Setting replaces the amount and does not add to it: a player who began with 50 goes to 150
    // and then to 40, not 190.
    TypeAndApply("Set Coins Count", "40");
    EXPECT_EQ(Held(ItemIdConstants::COIN_CURRENCY_ID), std::make_pair(40, 40));
    EXPECT_EQ(HudCoins(), 40);
    EXPECT_EQ(SavedCoins(), 40);
}

TEST_F(DebugConfigurationRunTest, AnHourAddedPutsTheClockAheadAtOnceAndStillAfterARestart) {
    auto* clock = Controller().gameDateTime();
    clock->Invalidate();
    // Both later differences are measured from this one moment. An offset applied twice by the
    // restart would show as 7200 seconds instead of 3600.
    const engine::DateTime before = clock->NowUtc();
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    Apply("Add 1 hour");
    clock->Invalidate();
    EXPECT_EQ((clock->NowUtc() - before).TotalSeconds(), 3600);
    EXPECT_FLOAT_EQ(OnDisk()->debugTimeOffset, 3600);

    AppLauncher::instance()->RestartApp();
    // Right after the restart call the old home screen could still satisfy OnHome, so a few frames
    // pass before waiting for the new one.
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_TRUE(RunUntil(OnHome));
    EXPECT_FLOAT_EQ(Controller().localUser()->timeOffset, 3600) << "read back from the save";
    // The clock is fetched again through the controller, because the pointer taken before the
    // restart may belong to the old run.
    Controller().gameDateTime()->Invalidate();
    EXPECT_EQ((Controller().gameDateTime()->NowUtc() - before).TotalSeconds(), 3600);
    EXPECT_TRUE(Badge()) << "the new start has its badge";
}

TEST_F(DebugConfigurationRunTest,
       CompletingTheCurrentAreaCompletesItLiveAndOnDiskOnceAndTheFlowOffersTheNextArea) {
    auto* areas = Service<AreaController>();
    ASSERT_TRUE(areas && areas->activeArea());
    // A shared pointer of its own keeps this area readable after the flow has moved on to the next
    // one.
    const std::shared_ptr<AreaItem> area = areas->activeArea();
    const int areaId = area->itemDescription()->Id();
    ASSERT_FALSE(area->isComplete);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(OpenTab("MetaTab"));
    EXPECT_TRUE(Menu()->gameObject()->Find("Panel/Pages/MetaPanel")->activeSelf());
    Apply("Complete Current Area");

    EXPECT_TRUE(area->isComplete);
    for (const auto& site : area->sites) EXPECT_TRUE(site->isComplete);
    // The sizes are compared as well because the loop below would pass on an empty or partial task
    // list.
    EXPECT_EQ(area->tasks.size(), area->itemDescription()->allTasks().size());
    for (const auto& task : area->tasks) EXPECT_TRUE(task->isComplete && task->completeSeen);
    const auto saved = OnDisk();
    ASSERT_TRUE(saved);
    const auto record = LocalUserNodeExtensions::FindItem<AreaItemNode>(*saved, areaId);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isComplete);
    for (const auto& site : record->sites) EXPECT_TRUE(site->isComplete);
    ASSERT_TRUE(record->tasks);
    EXPECT_EQ(record->tasks->size(), area->itemDescription()->allTasks().size());
    // This text is the reference for two checks: against the file now, and against the live player
    // at the end, to catch a reward paid a second time.
    const std::string live = Describe(CountsByDescription(*Controller().localUser()));
    EXPECT_EQ(live, Describe(CountsByDescription(*saved))) << "each reward once, on both";

    // Closed, the menu leaves the area's rewards; collected, the flow offers the next area.
    Tap(*Menu()->gameObject()->Find("Panel/Close"));
    EXPECT_TRUE(RunUntil([] { return Menu() == nullptr; }, 10));
    auto* views = Service<ViewManager>();
    AreaRewardsView* rewards = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (rewards = views->FindView<AreaRewardsView>(true)) != nullptr; }, 120));
    for (int i = 0; i < 60; ++i) Frame();
    // The first press shows the rewards, the second takes them.
    Tap(*rewards->gameObject()->Find("Panel/Next"));
    // The same button serves both presses, so the rewards get time to appear before it is pressed
    // again.
    for (int i = 0; i < 90; ++i) Frame();
    Tap(*rewards->gameObject()->Find("Panel/Next"));
    ItemConfirmationView* offer = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (offer = views->FindView<ItemConfirmationView>(true)) != nullptr; }, 240));
    // The view type is shared by several confirmations, so the object's name tells that this one
    // is the area offer.
    EXPECT_NE(offer->gameObject()->name().find("AreaUnlocked"), std::string::npos)
        << offer->gameObject()->name();
    // A late second payment gets these frames to arrive before the counts are compared.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(live, Describe(CountsByDescription(*Controller().localUser())))
        << "the flow paid nothing again";
}

TEST_F(DebugConfigurationRunTest, StartingTheFestivalStartsItClosesTheMenuAndItsRowIsOffWhenReopened) {
    auto* events = Service<TimedEventsController>();
    ASSERT_TRUE(events);
    // Without this the test could pass on an event that was running before the click.
    ASSERT_FALSE(events->hasEvent());
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(OpenTab("MetaTab"));
    EXPECT_TRUE(Row("Start Event FireflyFestival")->button->interactable());
    Apply("Start Event FireflyFestival");
    EXPECT_TRUE(events->hasEvent());
    EXPECT_EQ(events->currentEvent()->itemDescription()->Id(), 80001);
    EXPECT_TRUE(RunUntil([] { return Menu() == nullptr; }, 10)) << "the menu closed";
    // The first menu is gone, so this opens a new one, and the row's state is then read from it
    // and not from a leftover object.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(OpenTab("MetaTab"));
    EXPECT_FALSE(Row("Start Event FireflyFestival")->button->interactable());
}

}  // namespace
