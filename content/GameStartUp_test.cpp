// The game's start-up as the executable composes it, frame by frame on the
// manual clock: the two stages, the services in their fixed order, the
// account's answers and errors, restarts, pause and resume.
#include <gtest/gtest.h>

#include <typeinfo>

#include "board/recharges/RechargeableComponentController.h"
#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/startup/LoadingScreen.h"
#include "content/testing/HeadlessGame.h"
#include "content/testing/InstalledBundles.h"
#include "engine/attribution/AttributionSdk.h"
#include "engine/device/testing/StandInDesktopOpener.h"
#include "engine/input/Input.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/runtime/LoadHooks.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/testing/StepUntil.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/content/Sha256.h"
#include "foundation/bundles/CatalogAssetBundleService.h"
#include "foundation/bundles/ContentSettings.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/bundles/testing/PublishedContent.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/AssetManagerDescriptionLoader.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/i18n/Localization.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/time/GameDateTime.h"
#include "foundation/time/GameTimeService.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/areas/SiteController.h"
#include "meta/daily/DailyRewards.h"
#include "meta/events/TimedEventCommands.h"
#include "meta/events/TimedEventsController.h"
#include "meta/level/PlayerLevelUpValidationCommand.h"
#include "meta/rewardlets/ConsumableRewardletsManager.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "services/ads/AdManager.h"
#include "services/ads/VideoAdItemDescriptions.h"
#include "services/attribution/AttributionBehaviour.h"
#include "shell/actions/GameActionQueue.h"
#include "shell/analytics/AnalyticsPlatforms.h"
#include "shell/build/AppConfigurationDescription.h"
#include "shell/build/BuildInfo.h"
#include "shell/build/BuildSettings.h"
#include "shell/flows/FlowStack.h"
#include "shell/loading/LoadingProgress.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/ApplicationBackgroundedEventArgs.h"
#include "shell/main/MainController.h"
#include "shell/main/QuitHandler.h"
#include "state/accounts/AccountManager.h"
#include "state/accounts/IAccountService.h"
#include "state/accounts/IRemoteAchievements.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/commands/OfflineValidationService.h"
#include "state/context/ITutorialManager.h"
#include "state/context/IViewManager.h"
#include "state/services/LocalUserFactory.h"
#include "state/services/OfflineUserService.h"
#include "state/services/UserManager.h"
#include "state/user/LocalUser.h"
#include "state/webrequests/NullWebServiceRequestManager.h"
#include "state/webrequests/ProcessRequests.h"
#include "state/webrequests/WebServiceRequestManager.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/hints/HintDescription.h"
#include "tutorial/hints/HintsManager.h"
#include "tutorial/manager/AddTutorialItemCommand.h"
#include "tutorial/manager/CompleteTutorialCommand.h"
#include "tutorial/manager/TutorialManager.h"
#include "ui/errors/SaveDataCorruptionMenu.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/support/EmailUtils.h"
#include "ui/support/VerdaneEmailUtils.h"
#include "ui/tags/UITagManager.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/views/MenuFactory.h"
#include "ui/views/ViewManager.h"

namespace {

using namespace Halvorn::AssetManagement;

// Stands for an item controller of a later subsystem: it listens to the
// controller's user-ready event from its start's installation until its tear-down.
struct ListenerProbe {
    // Goes up when a start runs the probe's installer and down in that start's tear-down. With one
    // restart it runs 1, 0, 1, so a final 1 shows that the old start was torn down, and a 2 would
    // show a leak.
    static inline int alive = 0;
    // Counts user-ready events seen by probes of whatever start. It is static like the count
    // above, because the installer's lambda has no test object to write to, so SetUp has to zero
    // both.
    static inline int reactions = 0;
};

// Runs the whole game without a window on a manual clock. Tests set hooks or installers first,
// then call Launch, then advance with Frame or RunUntil; nothing in the game moves on between
// those calls, so a test can attach listeners at an exact frame.
class GameStartUpTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes gtest skip the test body, though TearDown still runs. The runtime
    // already exists by now, since it is built with the fixture's members.
    void SetUp() override {
        ASSERT_TRUE(InstallHeadlessGame(*runtime, OSTREL_BUNDLE_DIR, HeadlessTutorials::On));
        ListenerProbe::alive = ListenerProbe::reactions = 0;
    }
    // The order matters: frames need a live runtime, and the hooks and installers are
    // process-wide, so they are cleared last to keep one test's settings out of the next. The null
    // check covers a test that ended between resetting its runtime and making another.
    void TearDown() override {
        // The save the main menu asked for at its start is written before the game goes.
        if (runtime)
            for (int i = 0; i < 10; ++i) Frame();
        // Frame waits before it steps, so file work queued by the tenth frame is still open here.
        // Without this wait the runtime could go while a save is being written.
        engine::FileWorker::WaitIdle();
        runtime.reset();
        AppShellHooks::Current() = {};
        StartUpServices::ClearInstallers();
    }

    // The process starts: the load hook, then the first scene.
    void Launch() {
        // The load hook has to come before the scene, as it does in a real process. No frame has
        // run when this returns, so tests can still look at the state before frame 1.
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    }
    // A frame, after the file work of the last one is done, so frames are the same on every machine.
    void Frame() {
        // The wait comes first, so this step sees the finished results of the file work the
        // previous one queued. One step is a thirtieth of a second on the manual clock, which
        // makes RunUntil's default of 300 frames ten game seconds.
        engine::FileWorker::WaitIdle();
        runtime->Step(1.0 / 30);
    }
    // Runs frames until the condition holds; false after `limit` frames.
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 300) {
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all. It is tested once more for the result, which lets the last frame count. Conditions
        // are therefore called again after they first hold and must tolerate that.
        for (int i = 0; i < limit && !condition(); ++i) Frame();
        return condition();
    }
    // Gives false while no scene is active, so it can be polled during a scene change. Being
    // static with no arguments, it can be handed to RunUntil as it is.
    static bool OnMainMenu() {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->name() == MainController::kMainMenuScene;
    }
    // Dereferences the instance unchecked, so the scene must have been loaded. A condition that
    // may run earlier has to test MainController::instance() first, as the game server test does.
    static MainController& Controller() { return *MainController::instance(); }
    static AppLauncher& Launcher() { return *AppLauncher::instance(); }

    // Errors the next `count` account answers.
    void FailNextAccounts(int count) {
        // The count sits behind a shared pointer so that copies of the hook's function draw on the
        // same number. With a count of 2, the first two calls give the error and leave 1 and then
        // 0; the third gives no value, and that account is answered normally.
        auto remaining = std::make_shared<int>(count);
        AppShellHooks::Current().forcedAccountError = [remaining]() -> std::optional<std::string> {
            if (*remaining <= 0)
                return std::nullopt;
            --*remaining;
            return std::string(UserManager::LoadErrorMessage);
        };
    }

    // Declared before the runtime, so the folder is set up first and removed last. The runtime
    // then has its data folder for as long as it lives, and a test can replace the runtime and
    // find the same files again.
    Halvorn::AssetManagement::testing::DataFolderFixture data;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
};

}  // namespace

namespace {

// Follows one start frame by frame and records in which frame each milestone falls. The point is
// the order: services, then ready content, then initialization, then the user, and the main menu
// load no later than one frame after the user.
TEST_F(GameStartUpTest, TheFirstFrameOnlyInitializesAndTheMainMenuLoadStartsOnTheNextEnabledFrame) {
    Launch();
    ASSERT_NE(MainController::instance(), nullptr);
    EXPECT_FALSE(Controller().enabled()) << "disabled in the first scene";
    EXPECT_EQ(Launcher().serviceLocator(), nullptr);

    // Frame numbers, with -1 for a milestone that has not happened. The default matters in the
    // comparisons below: a missing initialization fails the check for at least 2 rather than
    // passing as frame 0.
    struct Marks {
        int ready = -1, initialized = -1, userReady = -1, sceneLoadStart = -1;
        bool enabledAtUserReady = false, loadStartedAtUserReady = false;
    } marks;
    // The listeners capture this by reference and copy it when they fire, so it has to be raised
    // before the Frame call it describes. Frame 1 is the exception, as no listener is attached
    // yet.
    int frame = 0;
    Frame();
    frame = 1;
    ASSERT_NE(Launcher().serviceLocator(), nullptr) << "frame 1 builds the launcher's services";
    EXPECT_EQ(Launcher().loadingProgress(), nullptr) << "and loads nothing yet";
    EXPECT_EQ(Controller().gameActionQueue(), nullptr);
    // Attached between frames 1 and 2, because frame 1 must end before anything is loaded and the
    // events of interest are expected from frame 2 on.
    Launcher().ReadyEvent.Add([&] { marks.ready = frame; });
    Controller().InitializationEvent.Add([&](MainController&) { marks.initialized = frame; });
    Controller().UserReadyEvent().Add([&](std::shared_ptr<LocalUser>) {
        marks.userReady = frame;
        marks.enabledAtUserReady = Controller().enabled();
        // The scene load mark is written after a frame has finished, while this listener runs
        // inside one. It therefore reports a load that was seen in an earlier frame.
        marks.loadStartedAtUserReady = marks.sceneLoadStart >= 0;
    });

    frame = 2;
    Frame();
    EXPECT_EQ(marks.ready, 2) << "content that cannot be updated is ready in frame 2";
    ASSERT_NE(Launcher().loadingProgress(), nullptr);
    EXPECT_GE(Launcher().loadingProgress()->baseProgress(), 0.3f) << "and the bar jumps to 0.3";
    // Tasks may be on the bar here only if initialization was already raised in this same frame;
    // otherwise a task would mean that a content step was added for content that cannot be
    // updated.
    EXPECT_TRUE(Launcher().loadingProgress()->tasks().empty() || marks.initialized >= 0)
        << "no content task for content that cannot be updated";

    // Stops at frame 200 so that a start that hangs fails at the assertion below instead of
    // looping forever.
    while (frame < 200 && !OnMainMenu()) {
        ++frame;
        // The progress before the frame is kept to detect a crossing. If the bar stands at 0.3
        // before frame 7 and at 0.8 after it, frame 7 is taken as the start of the scene load;
        // later frames no longer match because the mark is set.
        const float before = Launcher().loadingProgress() ? Launcher().loadingProgress()->baseProgress() : 0;
        Frame();
        if (marks.sceneLoadStart < 0 && Launcher().loadingProgress() &&
            Launcher().loadingProgress()->baseProgress() >= 0.8f && before < 0.8f)
            marks.sceneLoadStart = frame;
    }
    ASSERT_TRUE(OnMainMenu());
    EXPECT_GE(marks.initialized, 2);
    EXPECT_GE(marks.userReady, marks.initialized);
    EXPECT_TRUE(marks.enabledAtUserReady) << "StartApp completed before the account answered";
    EXPECT_FALSE(marks.loadStartedAtUserReady) << "the load waits for the controller's per-frame step";
    EXPECT_GE(marks.sceneLoadStart, marks.userReady);
    // If the user is ready in frame 7, the load has to begin in frame 7 or 8. Both are allowed
    // because the controller's own step may come before or after the account's answer within a
    // frame.
    EXPECT_LE(marks.sceneLoadStart, marks.userReady + 1) << "it starts on the next enabled frame";
    EXPECT_FLOAT_EQ(Launcher().loadingProgress()->GetProgress(), 1.0f);
    ASSERT_NE(Controller().localUser(), nullptr);
    EXPECT_EQ(Controller().localUser()->userId, "OfflineUserId");
    EXPECT_TRUE(engine::Files::Exists(engine::DataFolder::Path() / "json_save"))
        << "the new profile is written";
}

// Compares the controller's registered services with a fixed table, position by position. A new,
// removed or moved service has to be entered here in the same place. The last eight entries come
// from the main menu's scene, so the list is read only once that scene is active.
TEST_F(GameStartUpTest, TheServicesRegisterInTheirFixedOrder) {
    Launch();

    ASSERT_TRUE(RunUntil(OnMainMenu));
    struct Entry {
        const char* name;
        // A plain function pointer, which works because the lambdas in the table capture nothing.
        // It tests with dynamic_cast, so an entry may name an interface or a base class and still
        // match the concrete service.
        bool (*is)(engine::Object*);
    };
// Builds one table row from a type: its name as text for the failure message and a test for that
// type. Writing the type once keeps the two from drifting apart. It is undefined right after the
// table.
#define OSTREL_IS(T)                                                          \
    {                                                                         \
#T, [](engine::Object * o) { return dynamic_cast<T*>(o) != nullptr; } \
    }
    const Entry expected[] = {
        OSTREL_IS(Halvorn::RuntimeRoutineManager),
        OSTREL_IS(Halvorn::Time::GameTimeService),
        OSTREL_IS(Halvorn::Time::GameDateTime),
        OSTREL_IS(AnalyticsSuite),
        OSTREL_IS(IAssetManager),
        OSTREL_IS(MainController),
        OSTREL_IS(ViewManager),
        OSTREL_IS(IViewManager),
        OSTREL_IS(GameActionQueue),
        OSTREL_IS(EventBus),
        OSTREL_IS(FlowStack),
        OSTREL_IS(DefaultQuitHandler),
        OSTREL_IS(DefaultBuildInfoProvider),
        OSTREL_IS(Halvorn::Descriptions::AssetManagerDescriptionLoader),
        OSTREL_IS(Halvorn::Descriptions::AssetDescriptionLinker),
        OSTREL_IS(Halvorn::Descriptions::DescriptionDatabase),
        OSTREL_IS(Halvorn::I18n::Localization),
        OSTREL_IS(OfflineUserService),
        OSTREL_IS(OfflineAccountService),
        OSTREL_IS(OfflineValidationService),
        OSTREL_IS(ITutorialManager),
        OSTREL_IS(LocalUserFactory),
        OSTREL_IS(UserManager),
        OSTREL_IS(AccountManager),
        OSTREL_IS(MenuFactory),
        OSTREL_IS(Halvorn::UI::UITagManager),
        OSTREL_IS(GenericMessageManager),
        OSTREL_IS(DialogueService),
        OSTREL_IS(TooltipManager),
        OSTREL_IS(RechargeableComponentController),
        OSTREL_IS(TimedEventsController),
        OSTREL_IS(HintsManager),
        // The main menu's scene context.
        OSTREL_IS(AreaController),
        OSTREL_IS(AreaGroupController),
        OSTREL_IS(SiteController),
        OSTREL_IS(RewardsQueue),
        OSTREL_IS(MainMenuRewardletsManager),
        OSTREL_IS(OrdersRewardletsManager),
        OSTREL_IS(ConsumableRewardletsManager),
        OSTREL_IS(DailyRewardsController),
    };
#undef OSTREL_IS
    const std::vector<engine::Object*> services = Controller().serviceLocator()->Services();
    // Has to be fatal, since the loop below indexes the table with the service's position and
    // would run past its end if there were more services than entries.
    ASSERT_EQ(services.size(), std::size(expected));
    for (std::size_t i = 0; i < services.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        // A reference, so that typeid looks at the object behind it and the message names the
        // concrete class rather than engine::Object.
        const engine::Object& service = *services[i];
        EXPECT_TRUE(expected[i].is(services[i])) << "at " << i << ": " << typeid(service).name();
    }
    EXPECT_TRUE(Controller().socialPlatformManagers().empty()) << "no sign-in platform on the desktop";
    // The hints manager sits on the controller's object and holds every hint of the balance data.
    auto* hints = Controller().gameObject()->GetComponent<HintsManager>();
    ASSERT_NE(hints, nullptr);
    std::vector<int> hintIds;
    for (const HintDescription* hint : hints->hints) hintIds.push_back(hint->Id());
    EXPECT_EQ(hintIds, (std::vector<int>{70501, 70502}));
}

// Looks the commands up by type; a lookup that throws is how a missing registration shows. The
// service is fetched again from the controller after the restart, because the reference taken
// above belongs to the first start.
TEST_F(GameStartUpTest, TheUserReadyCommandsOfTheMetaGameAreRegisteredOncePerStart) {
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    IValidationService& validation = *Controller().validationService();
    EXPECT_NO_THROW(validation.GetCommand<PlayerLevelUpValidationCommand>());
    EXPECT_NO_THROW(validation.GetCommand<StartTimedEventValidationCommand>());
    EXPECT_NO_THROW(validation.GetCommand<CompleteTimedEventValidationCommand>());
    EXPECT_NO_THROW(validation.GetCommand<ProgressTimedEventValidationCommand>());
    EXPECT_NE(validation.GetCommand<PlayerLevelUpValidationCommand>().levelItem, nullptr)
        << "the new profile's level item";
    EXPECT_NO_THROW(validation.GetCommand<CompleteTutorialCommand>());
    EXPECT_NO_THROW(validation.GetCommand<AddTutorialItemCommand>());
    EXPECT_NE(dynamic_cast<TutorialManager*>(Controller().serviceLocator()->GetService<ITutorialManager>()),
              nullptr)
        << "the player state asks the tutorial manager";

    // A restart of the app builds and registers them anew, without a second-registration error.
    Launcher().RestartApp();
    // The wait for leaving the main menu is needed before the wait for reaching it. RestartApp
    // does not change the scene at once, so RunUntil(OnMainMenu) alone would hold immediately, run
    // no frame and check the old start.
    ASSERT_TRUE(RunUntil([] { return !OnMainMenu(); }));
    ASSERT_TRUE(RunUntil(OnMainMenu));
    EXPECT_NO_THROW(Controller().validationService()->GetCommand<PlayerLevelUpValidationCommand>());
    EXPECT_NO_THROW(Controller().validationService()->GetCommand<CompleteTutorialCommand>());
}

// Plays two process runs over one data folder. The folder belongs to the fixture and outlives the
// first runtime, so the second run finds the save the first one left.
TEST_F(GameStartUpTest, ASecondStartLoadsTheProfileTheFirstOneWrote) {
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    const std::size_t items = Controller().userService()->localUserNode()->items.size();
    // Read once the first run has quit: the saves the main menu asked for are written by then.
    runtime.reset();
    const std::string saved = engine::Files::ReadAllText(engine::DataFolder::File("json_save")).bytes;
    // SetUp prepared only the first runtime. The content package is shared by the process, so it
    // has to be attached to the new runtime before the second launch.
    runtime = engine::Runtime::WithManualClock();
    Content::ContentPackage::Instance().AttachTo(*runtime);
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    EXPECT_EQ(Controller().userService()->localUserNode()->items.size(), items);
    // Compares the whole file, byte for byte, at the moment the main menu is reached. A fresh
    // profile written over the loaded one would show here even if it happened to hold the same
    // number of items.
    EXPECT_EQ(engine::Files::ReadAllText(engine::DataFolder::File("json_save")).bytes, saved)
        << "a loaded profile is not replaced";
    EXPECT_FALSE(engine::Files::Exists(engine::DataFolder::Path() / "json_save_rejected"));
}

// Counts what the suite asks of its one platform.
class RecordingPlatform : public IAnalyticsPlatform {
  public:
    // Static, because the registered factory creates the platform and the test never holds the
    // object. The value lasts across tests, so whoever reads it has to reset it before launching.
    static inline int stops = 0;
    // The events sent, by name, with their parameters.
    static inline std::vector<std::pair<AnalyticsEventName, std::vector<AnalyticsEvent::Parameter>>> sent;
    bool isAvailable() const override { return true; }
    void Start(const std::string&) override {}
    void Stop() override { ++stops; }
    // Stores the name and the parameters by value, so a test can read them after the event itself
    // is gone.
    void Send(AnalyticsEvent& event) override { sent.push_back({event.eventName, event.parameters()}); }
    void SwitchAccount(const std::string&) override {}
    void OnApplicationPause() override {}
    void OnApplicationResume() override {}
};

// Registers one recording platform and launches with sandbox accounts. The start must still finish
// and announce the user exactly once, while the suite stops its platform exactly once.
TEST_F(GameStartUpTest, ASandboxAccountStopsAnalyticsButStillReachesTheMainMenu) {
    setenv("OSTREL_ANALYTICS_ENDPOINT", "http://127.0.0.1:9/events", 1);
    setenv("OSTREL_ANALYTICS_API_KEY", "test-key", 1);
    // The environment variables count only once the settings are read again, and this has to
    // happen before Launch, when the start reads them. The end of the test does the reverse, so
    // that later tests run without analytics.
    BuildSettings::Reload();
    RecordingPlatform::stops = 0;
    AnalyticsPlatforms::RegisterFactory(
        [](const AnalyticsPlatformSettings&, Halvorn::Time::IGameDateTime&, Halvorn::IRoutineManager&) {
            return std::make_shared<RecordingPlatform>();
        });
    AppShellHooks::Current().sandboxAccounts = true;
    Launch();
    int userReady = 0;
    bool listening = false;
    ASSERT_TRUE(RunUntil([&] {
        // The condition runs before every frame, so the flag keeps the listener from being added
        // many times, which would inflate the count. The account manager's existence is the sign
        // that initialization has come far enough to listen.
        if (MainController::instance()->accountManager() && !listening) {
            Controller().UserReadyEvent().Add([&](std::shared_ptr<LocalUser>) { ++userReady; });
            listening = true;
        }
        return OnMainMenu();
    }));
    EXPECT_TRUE(Controller().ShouldDisableAnalytics());
    EXPECT_EQ(RecordingPlatform::stops, 1) << "the suite stopped its platform";
    EXPECT_EQ(userReady, 1);
    // An empty function takes the recording factory out again; the registration is process-wide
    // and would otherwise reach later tests.
    AnalyticsPlatforms::RegisterFactory({});
    unsetenv("OSTREL_ANALYTICS_ENDPOINT");
    unsetenv("OSTREL_ANALYTICS_API_KEY");
    BuildSettings::Reload();
}

// Walks the error count through its whole cycle. Two failing accounts give count 1 with a restart,
// then count 2 with the menu; a good account sets it to 0, and one more failure gives 1 and a
// restart again instead of a second menu.
TEST_F(GameStartUpTest, AccountErrorsRestartOnceThenOpenTheCorruptionMenuAndASuccessResetsTheCount) {
    engine::testing::StandInDesktopOpener opener;
    FailNextAccounts(2);
    Launch();
    int restarts = 0;
    Frame();
    Launcher().RestartEvent.Add([&] { ++restarts; });
    ASSERT_TRUE(RunUntil([&] { return restarts == 1; })) << "the first error restarts";
    EXPECT_EQ(Controller().accountErrorCount(), 1);
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<SaveDataCorruptionMenu>() != nullptr; }))
        << "the second opens the corruption menu";
    // Still 1, which shows that the second error opened the menu in place of a restart, not in
    // addition to one.
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Controller().accountErrorCount(), 2);

    // The menu stays across the scene load of the next restart; this time the account loads.
    Launcher().RestartApp();
    ASSERT_TRUE(RunUntil([] { return !OnMainMenu(); }));
    ASSERT_TRUE(RunUntil(OnMainMenu));
    SaveDataCorruptionMenu* menu = engine::FindObjectOfType<SaveDataCorruptionMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Controller().accountErrorCount(), 0) << "a success resets the count";
    // Submits the button directly, without layout or pointer input. The test after this one covers
    // the tap.
    menu->gameObject()->Find("Panel/Content/ContactSupport")->GetComponent<engine::Button>()->OnSubmit();
    const auto calls = opener.Calls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 1u) << "one argument";
    const std::string& url = calls[0][0];
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with this text. The rest of the body is left open, as it depends on
    // the player and the device.
    EXPECT_EQ(
        url.rfind("mailto:support@mirewick.example?subject=Ostrel%20-%20Issue%20%28Save%20Data%20Corrupted%29"
                  "%20%28Ref%3A" +
                      EmailUtils::EscapeUrl(Controller().localUser()->secret) + "%29%20%28en%29&body=" +
                      EmailUtils::EscapeUrl("Something went wrong with my saved game."),
                  0),
        0u)
        << url;
    EXPECT_NE(url.find("Name%3A%20"), std::string::npos) << "a player is loaded: " << url;

    // The next error restarts again rather than opening a second menu.
    FailNextAccounts(1);
    // The listener is still attached after a restart, so the counts add up. It stands at 2 here:
    // one restart from the first error and one asked for above. The next request makes 3 and the
    // restart caused by the forced error makes 4, hence the wait for two more.
    const int before = restarts;
    Launcher().RestartApp();
    ASSERT_TRUE(RunUntil([&] { return restarts == before + 2; }));
    EXPECT_EQ(Controller().accountErrorCount(), 1);
    EXPECT_EQ(engine::FindObjectsOfType<SaveDataCorruptionMenu>().size(), 1u);
    // The error's restart has only been announced at this point. Running it through to the main
    // menu shows that the game recovers, and leaves nothing half started for TearDown.
    ASSERT_TRUE(RunUntil([] { return !OnMainMenu(); }));
    ASSERT_TRUE(RunUntil(OnMainMenu));
}

// Covers the menu when no account has ever loaded: the message must fall back to the user id saved
// in the preferences, and the reference in the subject stays empty. The button is pressed with a
// real touch, so layout, camera and event system take part.
TEST_F(GameStartUpTest, TheCorruptionMenusContactButtonTappedWritesToSupportWithTheLastUserId) {
    engine::testing::StandInDesktopOpener opener;
    // Lays the menu out and ends each frame's input, as the window does.
    engine::UiRuntime ui(*runtime, nullptr);
    // Has to be stored before Launch, as the id of an earlier run would be. Both accounts are made
    // to fail, so no loaded player can supply an id instead.
    Prefs::SetLastUserId("user-from-last-run");
    FailNextAccounts(2);
    Launch();
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<SaveDataCorruptionMenu>() != nullptr; }));
    // One more frame after the menu appears, so that it has been laid out before its corners are
    // read.
    Frame();
    EXPECT_EQ(Controller().localUser(), nullptr) << "no player is loaded";
    auto* button = engine::FindObjectOfType<SaveDataCorruptionMenu>()->gameObject()->Find(
        "Panel/Content/ContactSupport");
    ASSERT_NE(button, nullptr);
    const auto corners = dynamic_cast<const engine::RectTransform*>(button->transform())->GetWorldCorners();
    const engine::Camera* camera = button->GetComponentInParent<engine::Canvas>()->eventCamera();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (0, 0) and (200,
    // 80) give (100, 40). The touch needs screen coordinates, hence the conversion through the
    // canvas's camera.
    const engine::Vector2 at =
        engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
    engine::Input::SetTouchSupported(true);
    // Press and release go into separate frames, so that the event system sees a finger go down
    // and then up on the same button. Touch support is switched on just for the tap, as the
    // setting is shared by the process.
    engine::Input::TouchBegan(1, at);
    Frame();
    engine::Input::TouchEnded(1, at);
    Frame();
    engine::Input::SetTouchSupported(false);

    const auto calls = opener.Calls();
    ASSERT_EQ(calls.size(), 1u) << "the tap reached the button through the event system";
    ASSERT_EQ(calls[0].size(), 1u);
    const std::string body =
        "Something went wrong with my saved game. Please describe what happened:\n\n"
        "====================\nSupporting information:\nUserID: user-from-last-run\n";
    // The same start-of-text check as in the test above, but with the expected parts escaped by
    // the game's own function. The body ends after the user id line here, because what follows
    // depends on the device.
    EXPECT_EQ(
        calls[0][0].rfind("mailto:support@mirewick.example?subject=" +
                              EmailUtils::EscapeUrl("Ostrel - Issue (Save Data Corrupted) (Ref:) (en)") +
                              "&body=" + EmailUtils::EscapeUrl(body),
                          0),
        0u)
        << calls[0][0];
}

// The attribution SDK as a test drives it: what it was configured with and what it tracked.
class FakeAttributionSdk : public engine::IAttributionSdk {
  public:
    // Empty until the game configures the SDK, which lets a test tell whether that has happened at
    // all.
    std::optional<engine::AttributionConfig> config;
    int configurations = 0, starts = 0;
    std::vector<std::string> tracked;
    void Configure(const engine::AttributionConfig& c) override {
        config = c;
        ++configurations;
    }
    void AddTo(engine::GameObject&) override {}
    void Start() override { ++starts; }
    void TrackEvent(const std::string& token) override { tracked.push_back(token); }
    // Plays the SDK's part when an attribution arrives, by calling the callback the game handed
    // over. Configure must have run first, since the configuration is dereferenced unchecked. The
    // record is copied, so the caller may change or drop its own.
    void Report(const engine::AttributionRecord& record) {
        config->attributionChanged(std::make_shared<const engine::AttributionRecord>(record));
    }
};

// Adds a recording analytics platform and a fake attribution SDK to the start-up fixture. Both are
// in place before the test body launches the game, so tests can follow an attribution from the
// SDK's callback to the event the suite sends.
class PlatformServicesTest : public GameStartUpTest {
  protected:
    void SetUp() override {
        GameStartUpTest::SetUp();
        setenv("OSTREL_ANALYTICS_ENDPOINT", "http://127.0.0.1:9/events", 1);
        setenv("OSTREL_ANALYTICS_API_KEY", "test-key", 1);
        BuildSettings::Reload();
        RecordingPlatform::sent.clear();
        AnalyticsPlatforms::RegisterFactory(
            [](const AnalyticsPlatformSettings&, Halvorn::Time::IGameDateTime&, Halvorn::IRoutineManager&) {
                return std::make_shared<RecordingPlatform>();
            });
        // Only a pointer to the fixture's member is handed over. The fixture must therefore take
        // it back before it is destroyed, which TearDown does.
        engine::IAttributionSdk::SetCurrent(&sdk);
    }
    void TearDown() override {
        // The base goes first because it still runs frames and then destroys the game, which may
        // use the SDK and the platform until the end. Only after that are the process-wide
        // registrations withdrawn.
        GameStartUpTest::TearDown();
        engine::IAttributionSdk::SetCurrent(nullptr);
        AnalyticsPlatforms::RegisterFactory({});
        unsetenv("OSTREL_ANALYTICS_ENDPOINT");
        unsetenv("OSTREL_ANALYTICS_API_KEY");
        BuildSettings::Reload();
    }
    // Filters the recorded events down to the attribution updates, in the order they were sent.
    // Other events of the start are recorded too, so counting the whole list would not do.
    static std::vector<std::vector<AnalyticsEvent::Parameter>> Attributions() {
        std::vector<std::vector<AnalyticsEvent::Parameter>> found;
        for (const auto& [name, parameters] : RecordingPlatform::sent)
            if (name == AnalyticsEventName::attributionUpdate)
                found.push_back(parameters);
        return found;
    }
    // Returns a marker for a key that was not sent and another for a value that is not text. An
    // empty string therefore means that the parameter was sent and was empty, a difference the
    // tests below rely on.
    static std::string Text(const std::vector<AnalyticsEvent::Parameter>& parameters,
                            AnalyticsEventParameter key) {
        for (const auto& [k, value] : parameters)
            if (k == key)
                return value.Text().value_or("<not text>");
        return "<missing>";
    }
    FakeAttributionSdk sdk;
};

// Checks the services that have no counterpart on the desktop. They must exist and answer, so that
// callers need no special case: achievements are ready, an ad request always calls back, and
// attribution starts but tracks nothing.
TEST_F(PlatformServicesTest, TheDesktopStartHasNoSignInNoAdNetworkAndAReadyAttributionThatTracksNothing) {
    engine::LogCapture log;
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    EXPECT_TRUE(Controller().socialPlatformManagers().empty());
    ASSERT_NE(Controller().accountManager()->remoteAchievements(), nullptr);
    EXPECT_TRUE(Controller().accountManager()->remoteAchievements()->ready())
        << "the wrapper over no platform";
    AdManager* ads = Controller().adManager();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->adProviders.empty()) << "the placeholder network is never active";
    ASSERT_NE(ads->interstitialVideoAdDescription, nullptr) << "10098 from the balance data";
    EXPECT_EQ(ads->localUser, Controller().localUser());
    // Optional, so that a callback that never came is told apart from one that reported false. No
    // frame runs before the checks, so both answers must come within the calls. Without a provider
    // the interstitial counts as completed, while the rewarded ad does not and earns nothing.
    std::optional<bool> interstitial, rewarded;
    ads->TryShowInterstitial([&](bool completed) { interstitial = completed; });
    ads->TryShowRewardedVideoAd(
        ads->interstitialVideoAdDescription,
        [&](bool completed, std::shared_ptr<IImpressionData>) { rewarded = completed; });
    EXPECT_EQ(interstitial, true);
    EXPECT_EQ(rewarded, false);
    ASSERT_NE(AttributionBehaviour::instance, nullptr);
    EXPECT_TRUE(AttributionBehaviour::instance->isReady());
    EXPECT_TRUE(AttributionBehaviour::instance->enabled());
    EXPECT_EQ(sdk.starts, 1);
    EXPECT_TRUE(sdk.tracked.empty());
    EXPECT_TRUE(Attributions().empty());
    // The capture was opened before Launch, so this covers the whole start: missing platforms must
    // not be logged as errors.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

TEST_F(PlatformServicesTest, OnlyTheLatestAttributionGoesOutOnceReadyAndAdEventsAreTrackedOutsideASandbox) {
    Launch();
    // Set right after Launch, before a single frame has run. The SDK is configured that early so
    // that an attribution can be received while the game is still loading.
    ASSERT_TRUE(sdk.config);
    EXPECT_EQ(sdk.config->environment, engine::AttributionEnvironment::Production);
    EXPECT_EQ(sdk.config->logLevel, engine::AttributionLogLevel::Assert);
    EXPECT_FALSE(sdk.config->launchDeferredDeeplink);
    EXPECT_FALSE(AttributionBehaviour::instance->isReady());
    engine::AttributionRecord first;
    first.campaign = "spring";
    // Both reports arrive before the behaviour is ready, so nothing can be sent yet. The second
    // replaces the first instead of queueing behind it, which is why the campaign of the first
    // must come out empty below.
    sdk.Report(first);
    engine::AttributionRecord second;
    second.adgroup = "group-2";
    second.network = "Organic";
    second.adid = "ad-77";
    sdk.Report(second);
    ASSERT_TRUE(RunUntil(OnMainMenu));
    Frame();
    const auto sent = Attributions();
    ASSERT_EQ(sent.size(), 1u) << "only the latest of the two";
    EXPECT_EQ(Text(sent[0], AnalyticsEventParameter::attrAdgroup), "group-2");
    EXPECT_EQ(Text(sent[0], AnalyticsEventParameter::attrNetwork), "Organic");
    EXPECT_EQ(Text(sent[0], AnalyticsEventParameter::attrAdid), "ad-77");
    EXPECT_EQ(Text(sent[0], AnalyticsEventParameter::attrCampaign), "") << "a missing field is sent empty";
    EXPECT_EQ(Text(sent[0], AnalyticsEventParameter::attrTrackerToken), "");
    EXPECT_EQ(Text(sent[0], AnalyticsEventParameter::clientVersion), "<missing>") << "sent unmodified";

    AdManager& ads = *Controller().adManager();
    // The flag says whether the view was completed. The sequence of an early exit, a full view and
    // a click must leave two tokens, the view's and then the click's.
    ads.AdViewedEvent.Invoke(false);
    EXPECT_TRUE(sdk.tracked.empty()) << "a view left early tracks nothing";
    ads.AdViewedEvent.Invoke(true);
    ads.AdClickedEvent.Invoke();
    EXPECT_EQ(sdk.tracked, (std::vector<std::string>{"gz6pqe", "yw5ckd"}));
}

// The sandbox shuts off tracking through the SDK, not the way from the SDK to the analytics suite.
// The same two ad events that leave tokens in the test above must leave none here, while the
// attribution is still recorded.
TEST_F(PlatformServicesTest, ASandboxAccountTracksNothingButItsAttributionsStillGoToTheSuite) {
    AppShellHooks::Current().sandboxAccounts = true;
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    engine::AttributionRecord record;
    record.trackerName = "store";
    sdk.Report(record);
    Frame();
    Controller().adManager()->AdViewedEvent.Invoke(true);
    Controller().adManager()->AdClickedEvent.Invoke();
    EXPECT_TRUE(sdk.tracked.empty());
    ASSERT_EQ(Attributions().size(), 1u);
    EXPECT_EQ(Text(Attributions()[0], AnalyticsEventParameter::attrTrackerName), "store");
}

// The attribution object outlives a restart, but the ad manager does not. The object that stays
// must drop its readiness, attach itself to the new ad manager and become ready again, without
// starting the SDK a second time.
TEST_F(PlatformServicesTest, ARestartKeepsOneAttributionCopyAttachedOnceToTheNewAdManager) {
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    AttributionBehaviour* first = AttributionBehaviour::instance;
    // A Ref reads as null once its object is destroyed, so it can be asked about the old ad
    // manager after the restart. A plain pointer would dangle there.
    const engine::Ref<AdManager> oldAds(Controller().adManager());
    Launcher().RestartApp();
    ASSERT_TRUE(RunUntil([] { return !OnMainMenu(); }));
    EXPECT_FALSE(first->isReady()) << "not ready while the app restarts";
    ASSERT_TRUE(RunUntil(OnMainMenu));
    EXPECT_EQ(AttributionBehaviour::instance, first) << "the restart's copy destroyed itself";
    EXPECT_EQ(engine::FindObjectsOfType<AttributionBehaviour>().size(), 1u);
    EXPECT_EQ(sdk.starts, 1) << "the SDK starts once per process";
    EXPECT_EQ(oldAds.Get(), nullptr);
    AdManager& ads = *Controller().adManager();
    // One listener per event. If the attribution were attached twice, the single click below would
    // be tracked twice and the comparison would fail.
    EXPECT_EQ(ads.AdViewedEvent.Count(), 1u);
    EXPECT_EQ(ads.AdClickedEvent.Count(), 1u);
    ads.AdClickedEvent.Invoke();
    EXPECT_EQ(sdk.tracked, (std::vector<std::string>{"yw5ckd"}));
    EXPECT_TRUE(first->isReady());
}

// The forced error restarts the app while the first start is still waiting for its user. The probe
// registers through the same installer and tear-down path as a real service, so a listener left
// behind would show as a second reaction.
TEST_F(GameStartUpTest, ARestartBeforeTheUserIsReadyLeavesNothingOfTheOldStartListening) {
    StartUpServices::SetInstaller(StartUpSlot::ItemControllers, [](MainController& controller,
                                                                   StartUpServices& services) {
        ++ListenerProbe::alive;
        const auto id =
            controller.UserReadyEvent().Add([](std::shared_ptr<LocalUser>) { ++ListenerProbe::reactions; });
        // The id is captured by value, because the installer has returned long before the
        // tear-down runs. The listener sits on the controller's event and would stay there unless
        // it is removed by this id.
        services.OnTearDown([&controller, id] {
            controller.UserReadyEvent().Remove(id);
            --ListenerProbe::alive;
        });
    });
    FailNextAccounts(1);
    Launch();
    // Taken as soon as the first start has built its user service, before the account error can
    // replace it. Waiting for the main menu would give the new start's service instead.
    ASSERT_TRUE(RunUntil([] { return MainController::instance()->userService() != nullptr; }));
    const engine::Ref<OfflineUserService> oldUserService(Controller().userService());
    ASSERT_TRUE(RunUntil(OnMainMenu));
    EXPECT_EQ(oldUserService.Get(), nullptr) << "the old start's user service is gone, so it cannot write";
    EXPECT_EQ(ListenerProbe::alive, 1);
    EXPECT_EQ(ListenerProbe::reactions, 1) << "only the new start's controller reacted";
    EXPECT_EQ(Controller().UserReadyEvent().Count(), 3u)
        << "the new start's probe, its ad manager's hand-over of the player and its tutorial manager's "
           "user load; nothing old";
}

// The second request falls into the same frame as the first and must be absorbed. The counts of
// components at the end also show that the old start's objects were removed from the controller,
// which itself stays.
TEST_F(GameStartUpTest, RestartingTwiceInOneFrameRestartsOnce) {
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    int restarts = 0, initializations = 0;
    Launcher().RestartEvent.Add([&] { ++restarts; });
    Controller().InitializationEvent.Add([&](MainController&) { ++initializations; });
    Launcher().RestartApp();
    Launcher().RestartApp();
    ASSERT_TRUE(RunUntil([] { return !OnMainMenu(); }));
    ASSERT_TRUE(RunUntil(OnMainMenu));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(initializations, 1);
    // The true includes inactive objects, so a leftover that was merely switched off would be
    // counted too.
    EXPECT_EQ(Controller().gameObject()->GetComponentsInChildren<TooltipManager>(true).size(), 1u)
        << "the old start's tooltip manager went with it";
    EXPECT_EQ(Controller().gameObject()->GetComponents<HintsManager>().size(), 1u)
        << "and so did its hints manager";
}

// An installer runs in the middle of initialization, so throwing from one stands for a failing
// subsystem. The error's text must reach the hook and the controller must stay disabled, so that
// it does not step a half-built game.
TEST_F(GameStartUpTest, AnExceptionInsideInitializeShowsTheErrorInsteadOfFreezing) {
    StartUpServices::SetInstaller(StartUpSlot::Tutorial, [](MainController&, StartUpServices&) {
        throw std::runtime_error("the tutorial data is missing");
    });
    std::string shown;
    AppShellHooks::Current().showStartFailure = [&](const std::string& error) { shown = error; };
    Launch();
    ASSERT_TRUE(RunUntil([&] { return !shown.empty(); }, 60));
    EXPECT_EQ(shown, "the tutorial data is missing");
    EXPECT_FALSE(Controller().enabled());
    // The hook fires while the failure is being handled; one more frame lets the loading screen
    // change over before its buttons are checked.
    Frame();
    auto* screen = engine::FindObjectOfType<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->retry->gameObject()->activeSelf()) << "the loading screen offers to try again";
    EXPECT_TRUE(screen->contactSupport->gameObject()->activeSelf()) << "and to write to support";
    EXPECT_FALSE(screen->status->text().empty());
}

TEST_F(GameStartUpTest, LowMemoryIsLoggedWithItsWarning) {
    // Opened before Launch so that it is recording when the warning comes. The notification is
    // checked without a further frame, so the launcher has to log it within the call.
    engine::LogCapture log;
    Launch();
    Frame();
    runtime->NotifyLowMemory();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AppLauncher.OnLowMemory] The system is running out of memory."));
}

// Launcher and controller both handle a pause, and neither may rely on being called first. The
// first pause goes to the controller first, the second to the launcher first, and the results must
// agree.
TEST_F(GameStartUpTest, PauseAndResumeReachBothComponentsInEitherOrder) {
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    int backgrounded = 0, posted = 0;
    Controller().BackgroundedEvent().Add([&](bool) { ++backgrounded; });
    Controller().serviceLocator()->GetService<EventBus>()->Subscribe<ApplicationBackgroundedEventArgs>(
        [&](engine::Object*, const ApplicationBackgroundedEventArgs&) { ++posted; });
    // Removes what an earlier pause may have stored, so that the value read below comes from this
    // one.
    Prefs::DeletePref(::PrefName::LastBackgroundTime);

    Controller().OnApplicationPause(true);
    Launcher().OnApplicationPause(true);
    const auto first = Prefs::GetString(::PrefName::LastBackgroundTime);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(AppLauncher::gameStopwatchRunning());
    // Five seconds pass so that a second write would store a different time. Without the step, an
    // unwanted write could go unnoticed because the text would be the same.
    runtime->Step(5);
    Launcher().OnApplicationPause(true);
    Controller().OnApplicationPause(true);
    EXPECT_EQ(Prefs::GetString(::PrefName::LastBackgroundTime), first)
        << "written once per background period";
    EXPECT_EQ(backgrounded, 2) << "raised on every pause call";
    EXPECT_EQ(posted, 2);

    Launcher().OnApplicationPause(false);
    Controller().OnApplicationPause(false);
    EXPECT_TRUE(AppLauncher::gameStopwatchRunning());
    EXPECT_FALSE(Controller().appBackgrounded());
    // Two pause calls and one resume on the controller make three. The launcher's own calls do not
    // raise this event.
    EXPECT_EQ(backgrounded, 3);
}

// Without a configured server the controller still has a request manager, so callers need no null
// check, but it is the one that keeps nothing. The search includes inactive objects, as the real
// manager would start out disabled.
TEST_F(GameStartUpTest, TheOfflineGameHasTheNullRequestManagerAndStoresNoRequests) {
    Launch();
    ASSERT_TRUE(RunUntil(OnMainMenu));
    IWebServiceRequestManager* manager = Controller().webServiceRequestManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(dynamic_cast<NullWebServiceRequestManager*>(manager), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<WebServiceRequestManager>(true), nullptr);
    // Pending requests would be found in the preferences after going to the background, so the key
    // is checked after a pause rather than right after the start.
    Controller().OnApplicationPause(true);
    EXPECT_FALSE(Prefs::HasKey(::PrefName::PendingRequests));
}

// The settings of this installation name a game server, for one test.
class ConfiguredGameServer {
  public:
    // Writes a settings file into the test's data folder and has the settings read again, so it
    // must be created before Launch. It uses EXPECT because gtest's ASSERT macros cannot be used
    // in a constructor.
    explicit ConfiguredGameServer(const std::string& url) {
        EXPECT_TRUE(
            engine::Files::ReplaceAtomically(
                engine::DataFolder::File(BuildSettings::FileName),
                "web_service_url = " + url + "\nweb_service_api_key = Kp3Vd8Qs1Lx6Mz0Tb4Rg9Hc2Nw7Yf5Ja\n")
                .Ok());
        BuildSettings::Reload();
    }
    // Deleting the file is not enough: the settings already read would keep the server's address
    // for later tests, hence the second reload.
    ~ConfiguredGameServer() {
        engine::Files::Delete(engine::DataFolder::File(BuildSettings::FileName));
        BuildSettings::Reload();
    }
};

// Plants a request as if the last run had been closed before sending it. The manager has to load
// it during the start, hold it while disabled, and send it exactly once when the main menu has
// loaded.
TEST_F(GameStartUpTest, AConfiguredGameServerGetsTheRequestsOfTheLastRunOnceTheMainMenuHasLoaded) {
    Halvorn::AssetManagement::testing::LoopbackServer server;
    // Prepared before Launch, so that the path already has an answer when the post arrives. An
    // answered post is what lets the manager drop the request.
    server.AcceptPosts("/api/ProcessRetryableRequest", 200, "{}");
    ConfiguredGameServer configured(server.BaseUrl() + "/api/");
    ProcessRetryableRequest left("game", "Harvest", engine::DateTime::UtcNow(), nullptr);
    PendingRequestsNode record;
    auto entry = std::make_shared<PendingRequestNode>();
    entry->type = "ProcessRetryableRequest";
    entry->data = left.ToString();
    record.pendingRequests.push_back(entry);
    // Stored in the serialized form the manager reads back, and before Launch, since the manager
    // takes up the list while it is being set up.
    Prefs::SetString(::PrefName::PendingRequests,
                     Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()->Serialize(&record));

    Launch();
    // Tests the instance first, because Controller() dereferences it. The wait ends before the
    // main menu loads, which leaves time to see the manager still disabled with its request.
    ASSERT_TRUE(
        RunUntil([] { return MainController::instance() && Controller().webServiceRequestManager(); }));
    auto* manager = dynamic_cast<WebServiceRequestManager*>(Controller().webServiceRequestManager());
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->enabled()) << "nothing is sent before the main menu";
    EXPECT_EQ(manager->requests().size(), 1u);
    ASSERT_TRUE(RunUntil(OnMainMenu));
    EXPECT_TRUE(manager->enabled());
    // The post goes over a real socket: frames run until it has been answered, for 10 s at most.
    EXPECT_TRUE(engine::testing::StepUntil(
        *runtime, [&] { return manager->requests().empty(); }, 10, 1.0 / 30));
    ASSERT_EQ(server.Posts().size(), 1u);
    EXPECT_NE(server.Posts()[0].body.find("\"method\":\"Harvest\""), std::string::npos);
}

}  // namespace

namespace {

using Halvorn::AssetManagement::testing::LoopbackServer;
using Halvorn::AssetManagement::testing::PublishedContent;

// Start-up over a content server on loopback, with the game's own content update.
class GameStartUpOverAServerTest : public GameStartUpTest {
  protected:
    void SetUp() override {
        GameStartUpTest::SetUp();
        // Comes after the base's set-up, which prepares the hooks for a headless game. With the
        // hook empty, the start creates its own asset manager, the one that asks a server for
        // newer content.
        AppShellHooks::Current().createAssetManager = nullptr;
    }
    // Frames with a little real time between them: the download runs on worker threads.
    template <class Condition>
    bool RunUntilOverTheNetwork(Condition condition) {
        // At 2 ms or more per round, 4000 rounds give the download at least 8 seconds of real
        // time. Manual time alone would not help, as stepping the clock does not make a worker
        // thread faster.
        for (int i = 0; i < 4000 && !condition(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // Reads the configuration from the controller's database, so it can be called only after the
    // descriptions have been loaded.
    static const AppConfigurationDescription* Configuration() {
        return Controller().descriptionDatabase()->FindDescription<AppConfigurationDescription>();
    }
    LoopbackServer server;
};

TEST_F(GameStartUpOverAServerTest, AStoppedServerLeavesTheGameOnTheContentItHas) {
    // The address is read while the server is up and the server is stopped afterwards, which gives
    // an address where nobody answers.
    const std::string url = server.BaseUrl();
    server.Stop();
    ContentSettings::SetContentUrl(url);
    Launch();
    int failures = 0;
    Frame();
    // Attached after frame 1, before the content check has had a chance to fail. The failure must
    // be reported once and must not keep the game from the main menu.
    Launcher().LoadingFailedEvent.Add([&](LoadFailedCause) { ++failures; });
    ASSERT_TRUE(RunUntilOverTheNetwork(OnMainMenu));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Configuration()->supportEmailAddress, AppConfigurationDescription::kDefaultSupportEmailAddress)
        << "the built-in content";
}

// Publishes a copy of the game's own content with one changed file, then checks both what the
// loading bar shows during the download and which content the game ends up with.
TEST_F(GameStartUpOverAServerTest, NewerContentOnTheServerIsDownloadedBehindTheBarAndUsed) {
    PublishedContent content = PublishedContent::FromFolder(OSTREL_BUNDLE_DIR);
    std::string& configuration = content.bundles["BalanceData"].files["BalanceData/AppConfiguration.json"];
    ASSERT_FALSE(configuration.empty());
    // The hash is taken before the edit, since it is the text to look for in the asset list. The
    // list must then carry the hash of the edited file, or the download would not match its entry.
    const std::string oldHash = Content::Sha256Hex(configuration);
    // The 8 is the length of the text being replaced; the new one is a character longer. The
    // reference points into the published content, so the edit is part of what the server hands
    // out.
    configuration.replace(configuration.find("support@"), 8, "helpdesk@");
    content.assets.replace(content.assets.find(oldHash), oldHash.size(), Content::Sha256Hex(configuration));
    content.PublishOn(server, "/1.4/1/2/");
    ContentSettings::SetContentUrl(server.BaseUrl());
    Launch();
    float shownWhileDownloading = 0;
    bool hadContentTask = false;
    ASSERT_TRUE(RunUntilOverTheNetwork([&] {
        // Samples the bar only below 0.3, the part before the content is ready. The launcher and
        // its progress may not exist yet in the first frames, so both are tested. The flag stays
        // set and the maximum is kept, as the task is gone by the end.
        if (AppLauncher* launcher = AppLauncher::instance();
            launcher && launcher->loadingProgress() && launcher->loadingProgress()->baseProgress() < 0.3f) {
            hadContentTask = hadContentTask || !launcher->loadingProgress()->tasks().empty();
            shownWhileDownloading =
                std::max(shownWhileDownloading, launcher->loadingProgress()->GetProgress());
        }
        return OnMainMenu();
    }));
    EXPECT_TRUE(hadContentTask) << "the bar has the content's step";
    EXPECT_GT(shownWhileDownloading, 0.0f);
    // The content's step may fill the bar to 0.15 and no further; the small addition allows for
    // float rounding.
    EXPECT_LE(shownWhileDownloading, 0.15f + 1e-4f);
    // The game is on the downloaded content. (Within one test process the first load of an address
    // stays for the process, so the description itself is not read again here.)
    const Content::ContentCatalog* catalog = Content::ContentPackage::Instance().catalog();
    ASSERT_NE(catalog, nullptr);
    // A root other than the built-in folder shows that the catalog in use is the downloaded one.
    EXPECT_NE(catalog->root(), std::filesystem::path(OSTREL_BUNDLE_DIR));
    const auto* entry = catalog->FindAsset("Assets/AssetBundles/BalanceData/AppConfiguration.asset");
    ASSERT_NE(entry, nullptr);
    // A file that cannot be read and verified gives no value, which becomes an empty text here, so
    // the search fails and the test with it. Finding the new name proves both the download and its
    // hash.
    EXPECT_NE(catalog->ReadVerified(*entry, nullptr).value_or("").find("helpdesk@mirewick.example"),
              std::string::npos);
}

}  // namespace
