// The meta game played headless on the started game: its event bus, its frame loop, the new
// profile (which holds the main board) and the save file it writes, read back after every step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/GameRunFixture.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/areas/MetaCommands.h"
#include "meta/areas/SiteController.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/commands/ResourceItemCommands.h"
#include "state/items/ItemIdConstants.h"
#include "state/services/OfflineUserService.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/views/ViewManager.h"

namespace {

namespace Content = Halvorn::AssetManagement::Content;

// Plays the meta game through its commands and controllers on a really started game, and compares
// the live user with the save file read back after the steps. Starting the game fills the shared
// pointers to its user, services and controllers, and subscribes to the task-complete event, whose
// arguments collect in a list. A purchase sets off main-menu flows that go on over later frames,
// so the tests let them settle before looking at sites and seen marks. Those flows may do a step
// first, so several steps are tried only if still open.
class MetaGameRunTest : public GameRunFixture {
  protected:
    MetaGameRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}

    void SetUp() override {
        GameRunFixture::SetUp();
        // A failed ASSERT inside StartGame returns from that function alone; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(StartGame());
    }
    // The process starts and plays to the main menu.
    void StartGame() {
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
        for (int i = 0; i < 300 && !OnMainMenu(); ++i) Frame();
        // The loop also ends when its 300 frames are used up, so the scene is checked once more
        // before the services are fetched.
        ASSERT_TRUE(OnMainMenu());
        MainController& game = *MainController::instance();
        // These pointers belong to the game running now. After a restart StartGame has to run
        // again to replace them.
        user = game.localUser().get();
        validation = game.validationService();
        database = game.descriptionDatabase();
        bus = game.serviceLocator()->GetService<EventBus>();
        RegisterOnce<AddResourceItemValidationCommand>();
        // The main-menu scene's own controllers.
        areas = game.serviceLocator()->GetService<AreaController>();
        groups = game.serviceLocator()->GetService<AreaGroupController>();
        sites = game.serviceLocator()->GetService<SiteController>();
        views = game.serviceLocator()->GetService<ViewManager>();
        // The handler is added to this start's bus, and the list it fills is not cleared by a
        // second start.
        bus->Subscribe<CompleteTaskSuccessEventArgs>(
            [this](engine::Object*, const CompleteTaskSuccessEventArgs& args) { completed.push_back(args); });
    }
    void TearDown() override {
        // Flows still playing are finished while the runtime exists, before the base fixture takes
        // it down.
        Settle();
        GameRunFixture::TearDown();
    }

    static bool OnMainMenu() {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->name() == MainController::kMainMenuScene;
    }
    template <class T>
    void RegisterOnce() {
        // Asking for a command that is not registered throws, and the exception serves as the test
        // for registering it. A command the game has already registered is left alone.
        try {
            validation->GetCommand<T>();
        } catch (const std::exception&) {
            validation->RegisterCommand<T>();
        }
    }
    template <class T>
    const T& Find(int id) {
        const T* found = database->FindDescription<T>(id);
        // ASSERT cannot be used in a function that returns a value, so an unknown id is reported
        // here; the id must exist, because the result is dereferenced next.
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // Lets the main menu's flows play what a step started, collecting the rewards they show.
    void Settle() {
        // Runs all 240 frames with no early end. The views are searched again in each frame, since
        // a rewards view may open at any point of a flow; one already being destroyed is not
        // closed a second time.
        for (int i = 0; i < 240; ++i) {
            for (View* view : views->allViews())
                if (auto* rewards = dynamic_cast<TaskRewardsView*>(view);
                    rewards && !rewards->isDestroying() && rewards->gameObject()->activeInHierarchy())
                    rewards->Close();
            Frame();
        }
    }
    static std::shared_ptr<const AreaItemNode> Area(const LocalUserNode& saved, int id) {
        // Gives null when the saved user does not hold the area, which the tests use to tell a
        // locked area from an unlocked one.
        return LocalUserNodeExtensions::FindItem<AreaItemNode>(saved, id);
    }
    // Counts in the live user; the checks on the save file go through Saved instead.
    int Held(int itemId) { return user->GetItemCount(Find<ItemDescription>(itemId)); }
    void GiveStars(int count) {
        auto& add = validation->GetCommand<AddResourceItemValidationCommand>();
        for (int i = 0; i < count; ++i)
            add.Run(Find<ItemDescription>(ItemIdConstants::STAR_CURRENCY_ID), nullptr, nullptr, false);
    }
    bool Complete(int taskId) {
        // The flag is read as soon as Run returns, so only a success reported during the call
        // counts.
        bool ok = false;
        validation->GetCommand<CompleteMetaTaskValidationCommand>().Run(
            Find<MetaTaskDescription>(taskId), [&] { ok = true; }, nullptr);
        return ok;
    }
    bool MarkSeen(int taskId) {
        // Works like Complete: false means that no success was reported before Run returned.
        bool ok = false;
        validation->GetCommand<MarkMetaTaskAsSeenValidationCommand>().Run(
            Find<MetaTaskDescription>(taskId), [&] { ok = true; }, nullptr);
        return ok;
    }

    LocalUser* user = nullptr;
    IValidationService* validation = nullptr;
    Halvorn::Descriptions::DescriptionDatabase* database = nullptr;
    EventBus* bus = nullptr;
    AreaController* areas = nullptr;
    AreaGroupController* groups = nullptr;
    SiteController* sites = nullptr;
    ViewManager* views = nullptr;
    std::vector<CompleteTaskSuccessEventArgs> completed;
};

TEST_F(MetaGameRunTest, TheFerryLandingIsRestoredTaskByTaskAndTheSaveFileFollowsEveryStep) {
    // The player has played the main board: the star orders that tasks reward go to it.
    const auto& board = Find<ItemDescription>(ItemIdConstants::MAIN_BOARD_ID);
    // The board item goes into the live user and the save node alike, and the save is flushed
    // before it is read back.
    user->FindOrCreateItem(board);
    OfflineUserService& saves = *MainController::instance()->userService();
    LocalUserNodeExtensions::FindOrCreateItem(*saves.localUserNode(), board, saves.uidPool());
    validation->Flush();
    ASSERT_TRUE(LocalUserNodeExtensions::FindItem(*Saved(), ItemIdConstants::MAIN_BOARD_ID));
    // This one star pays for the first task below, which costs 1.
    ASSERT_EQ(Held(ItemIdConstants::STAR_CURRENCY_ID), 1) << "the starting Star";

    // The first group, with its first area (the main-menu flow may have unlocked it already).
    auto& unlock = validation->GetCommand<UnlockAreaGroupValidationCommand>();
    const auto& quay = Find<AreaGroupItemDescription>(60001);
    if (unlock.CanUnlockAreaGroup(quay)) {
        bool unlocked = false;
        unlock.Run(
            quay, [&] { unlocked = true; }, nullptr);
        ASSERT_TRUE(unlocked);
    }
    {
        auto saved = Saved();
        ASSERT_TRUE(LocalUserNodeExtensions::FindItem<AreaGroupItemNode>(*saved, 60001));
        auto landing = Area(*saved, 60111);
        ASSERT_TRUE(landing);
        EXPECT_EQ(landing->sites.size(), 6u);
        // The task list is absent, not merely empty. It appears with the first completed task and
        // then holds 3 records: that task and the 2 it unlocked.
        EXPECT_FALSE(landing->tasks.has_value()) << "no task records yet";
        EXPECT_FALSE(Area(*saved, 60112));
    }
    bool refused = false;
    // A second unlock of the same group has to come back through the failure callback, so no
    // success callback is given.
    validation->GetCommand<UnlockAreaGroupValidationCommand>().Run(Find<AreaGroupItemDescription>(60001),
                                                                   nullptr, [&] { refused = true; });
    EXPECT_TRUE(refused) << "the group is held";
    ASSERT_TRUE(groups->SetActiveAreaGroup(Find<AreaGroupItemDescription>(60001)));
    ASSERT_NE(areas->activeArea(), nullptr);
    EXPECT_EQ(areas->activeArea()->itemDescription()->Id(), 60111);

    // Coins are compared with the number held before the task, so the check does not depend on how
    // many the profile starts with.
    const int coins = Held(ItemIdConstants::COIN_CURRENCY_ID);
    ASSERT_TRUE(Complete(62111));
    ASSERT_EQ(completed.size(), 1u);
    const CompleteTaskSuccessEventArgs& first = completed[0];
    EXPECT_EQ(first.area, areas->activeArea());
    EXPECT_EQ(first.task->description->Id(), 62111);
    ASSERT_EQ(first.costs.size(), 1u);
    EXPECT_EQ(first.costs[0].count, 1);
    ASSERT_EQ(first.unlockedTasks.size(), 2u);
    EXPECT_EQ(first.unlockedTasks[0]->description->Id(), 62112);
    EXPECT_EQ(first.unlockedTasks[1]->description->Id(), 62113);
    EXPECT_EQ(first.rewards.size(), 2u) << "XP 5 and Coins 10";
    EXPECT_EQ(Held(ItemIdConstants::COIN_CURRENCY_ID), coins + 10);
    {
        auto saved = Saved();
        auto landing = Area(*saved, 60111);
        ASSERT_TRUE(landing && landing->tasks);
        ASSERT_EQ(landing->tasks->size(), 3u);
        EXPECT_TRUE(landing->FindTask(62111)->isComplete);
        EXPECT_FALSE(landing->FindTask(62112)->isComplete);
        // The single starting star has been spent: 1 - 1 = 0 in the saved user as well.
        EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(*saved, Find<ItemDescription>(10032)), 0);
    }
    // The task-complete flow completes the site through the site controller and plays its look.
    Settle();
    EXPECT_TRUE(sites->IsSiteComplete(61111));
    EXPECT_TRUE(Area(*Saved(), 60111)->FindSite(61111)->isComplete);
    // The seen mark may have been set by the menu's own flow, so the command runs only if it is
    // missing; the save is checked in either case.
    if (!areas->activeArea()->FindTask(62111)->completeSeen) {
        ASSERT_TRUE(MarkSeen(62111));
    }
    EXPECT_TRUE(Area(*Saved(), 60111)->FindTask(62111)->completeSeen);

    // The rest of the area, with stars from the resource command.
    const auto& landingDescription = Find<AreaItemDescription>(60111);
    // Completing a task can unlock others, so passes over the list are repeated until one finds
    // nothing left to complete. A pass that completes a task sets the flag and causes one more
    // pass.
    for (bool progressed = true; progressed;) {
        progressed = false;
        // The loop runs over a copy, because completing a task may add to the area's own list and
        // invalidate its iterators. Tasks added meanwhile are met in the next pass.
        for (const auto& task : std::vector(areas->activeArea()->tasks)) {
            if (task->isComplete)
                continue;
            const int id = task->description->Id();
            SCOPED_TRACE(id);
            // Gives as many stars as the task costs. The task must have a star cost, since the
            // result is dereferenced.
            GiveStars(task->description->costs.FindResourceCost(10032)->count);
            ASSERT_TRUE(Complete(id));
            Settle();
            // The task-complete flow restores the site only while the home screen draws it.
            const SiteDescription& site = *task->description->connectedSite;
            if (!sites->IsSiteComplete(site.Id())) {
                ASSERT_TRUE(sites->TryCompleteSite(site));
            }
            if (!task->completeSeen) {
                ASSERT_TRUE(MarkSeen(id));
            }
            // The file is read after the task, site and seen steps, so one reading covers all
            // three.
            auto landing = Area(*Saved(), 60111);
            EXPECT_TRUE(landing->FindTask(id)->isComplete);
            EXPECT_TRUE(landing->FindTask(id)->completeSeen);
            EXPECT_TRUE(landing->FindSite(task->description->connectedSite.id())->isComplete);
            progressed = true;
        }
    }
    // The loop ends when no unlocked task is open, which would also happen if some task had stayed
    // locked. Equal sizes show that all tasks of the area were reached.
    EXPECT_EQ(areas->activeArea()->tasks.size(), landingDescription.allTasks().size());
    EXPECT_FLOAT_EQ(areas->GetAreaProgress(60111), 1.0f);

    // Every task complete and seen: the area completes (the home screen's chain may already have).
    Settle();
    if (!areas->IsAreaCompleted(landingDescription)) {
        ASSERT_TRUE(areas->TryCompleteArea(landingDescription));
    }
    EXPECT_TRUE(Area(*Saved(), 60111)->isComplete);

    // The reward is checked only if the unlock happens here. If a flow has unlocked the area
    // already, this count was taken after the reward and would not rise.
    const int oil = Held(ItemIdConstants::ENERGY_ID);
    const auto& boathouseDescription = Find<AreaItemDescription>(60112);
    if (!areas->IsAreaUnlocked(boathouseDescription)) {
        ASSERT_TRUE(areas->TryUnlockArea(boathouseDescription));
        EXPECT_EQ(Held(ItemIdConstants::ENERGY_ID), oil + 10) << "the unlock rewards 10 oil";
    }
    auto boathouse = Area(*Saved(), 60112);
    ASSERT_TRUE(boathouse);
    EXPECT_EQ(boathouse->sites.size(), 7u);
    EXPECT_FALSE(boathouse->isComplete);
}

// Changes the class name of one site record in a real save, restarts the game on it, and expects
// the file to be set aside unchanged while a new profile starts.
TEST_F(MetaGameRunTest, ASaveWhoseSiteRecordIsOfAnotherClassIsKeptAsideAndANewProfileStarts) {
    auto& unlock = validation->GetCommand<UnlockAreaGroupValidationCommand>();
    const auto& quay = Find<AreaGroupItemDescription>(60001);
    if (unlock.CanUnlockAreaGroup(quay)) {
        unlock.Run(quay, nullptr, nullptr);
    }
    // The area must be in the save, because its site records are what the edit below looks for.
    ASSERT_TRUE(Area(*Saved(), 60111));
    const auto file = engine::DataFolder::File("json_save");
    std::string text = engine::Files::ReadAllText(file).bytes;
    const std::string site = "\"_t\":\"SiteNode, GameLogic\"";
    ASSERT_NE(text.find(site), std::string::npos) << text;
    // Only the first site's type name is exchanged. The text stays well-formed JSON, so it is the
    // class of the record that gets it rejected, not a parse error.
    text.replace(text.find(site), site.size(), "\"_t\":\"MetaTaskNode, GameLogic\"");
    Settle();
    // The UI was built on the runtime, so it goes first.
    ui.reset();
    runtime.reset();
    // Written after the old runtime is gone and before the new start reads it, so the old game's
    // frames cannot save over the edited text.
    ASSERT_EQ(engine::Files::ReplaceAtomically(file, text).kind, engine::FileErrorKind::None);
    runtime = engine::Runtime::WithManualClock();
    ui = std::make_unique<engine::UiRuntime>(*runtime);
    // The content package is a single instance that outlasts the runtime, so it has to be attached
    // to the new one before the game starts.
    Content::ContentPackage::Instance().AttachTo(*runtime);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto rejected = engine::DataFolder::Path() / "json_save_rejected";
    ASSERT_TRUE(engine::Files::Exists(rejected));
    // The whole text is compared, so a save that had been repaired or written anew on the way
    // would fail.
    EXPECT_EQ(engine::Files::ReadAllText(rejected).bytes, text) << "the damaged save is kept as it was";
    // StartGame has replaced the user pointer, so this counts the new profile's stars, the same 1
    // that a fresh profile starts with.
    EXPECT_EQ(Held(ItemIdConstants::STAR_CURRENCY_ID), 1) << "a new profile";
}

}  // namespace
