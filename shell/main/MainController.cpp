/*
 * Runs one app start, from building the services to queuing the main menu load, and ends it again.
 * Awake settles which controller lives, StartApp awaits Initialize and then asks for the account,
 * and the answer arrives in OnGetOrCreateAccount or OnGetAccountError. What Initialize builds sits
 * in one Start object, and the accessors for it lend pointers that are good only as long as that
 * object. TearDown makes the start stop reacting but leaves it allocated; the next Initialize or
 * the end of the controller frees it. TearDown also leaves the account error count alone, so a
 * second start of the same controller can tell that the first one failed.
 */
#include "shell/main/MainController.h"

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/AssetManagerDescriptionLoader.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/i18n/DefaultI18nConfiguration.h"
#include "foundation/i18n/Localization.h"
#include "foundation/i18n/game/Localization.h"
#include "foundation/i18n/game/LocalizationConstants.h"
#include "foundation/i18n/loaders/AssetManagerLocalizationAssetLoader.h"
#include "foundation/i18n/loaders/AssetObjectLocalizationLoader.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceNotFoundException.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/time/IGameDateTime.h"
#include "shell/actions/GameActionQueue.h"
#include "shell/actions/LoadSceneGameAction.h"
#include "shell/analytics/AccountAnalyticsManager.h"
#include "shell/build/AndroidGameQuality.h"
#include "shell/build/BuildInfo.h"
#include "shell/build/BuildSettings.h"
#include "shell/flows/FlowStack.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/ApplicationBackgroundedEventArgs.h"
#include "shell/main/ILocalizable.h"
#include "shell/main/QuitHandler.h"
#include "shell/webrequests/AppWebRequests.h"
#include "state/accounts/AccountManager.h"
#include "state/accounts/IAccountService.h"
#include "state/analytics/AnalyticsEventSettingsDescription.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/analytics/AnalyticsUtils.h"
#include "state/commands/OfflineValidationService.h"
#include "state/context/GameStatics.h"
#include "state/requirements/OstrelRequirementContext.h"
#include "state/results/ServerResultNode.h"
#include "state/services/LocalUserFactory.h"
#include "state/services/OfflineUserService.h"
#include "state/services/UserManager.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNode.h"

namespace {

constexpr const char* kLogTag = "MainController";

using Halvorn::AssetManagement::IAssetManager;

// A non-owning handle on a process-wide object for APIs that take shared ownership.
template <class T>
std::shared_ptr<T> Borrowed(T* object) {
    // The aliasing constructor with an empty owner gives a pointer that has no control block:
    // copies count nothing and the last one deletes nothing. The object must therefore outlive
    // every handle made from it.
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

}  // namespace

// Everything one app start built, in the order it was built.
struct MainController::Start {
    // Members are destroyed in reverse order of declaration, so each one stands below those it
    // keeps bare pointers to. Keep that order when adding a member.
    explicit Start(Halvorn::ServiceLocator& locator) : services(locator) {}
    ~Start() {
        // What the later subsystems built goes first, as it may listen to what follows.
        analyticsObservers.reset();
        // Run here by hand, while all the members still exist. After a MainController::TearDown
        // this is the second call on the same services.
        services.TearDown();
    }

    // Declared first and so destroyed last: the account manager further down holds a bare pointer
    // to the queue.
    std::unique_ptr<GameActionQueue> gameActionQueue;
    std::unique_ptr<EventBus> eventBus;
    std::unique_ptr<FlowStack> flowStack;
    std::unique_ptr<DefaultQuitHandler> quitHandler;
    std::unique_ptr<DefaultBuildInfoProvider> buildInfoProvider;
    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> nodeSerializer;
    std::shared_ptr<Halvorn::Serialization::IGameDataStore<LocalUserNode>> gameDataStore;
    std::shared_ptr<Halvorn::Descriptions::AssetManagerDescriptionLoader> descriptionLoader;
    // Kept for the whole start, because the description database only borrows the linker that this
    // request answered.
    std::shared_ptr<Halvorn::AssetManagement::IAssetRequestOf<Halvorn::Descriptions::AssetDescriptionLinker>>
        linkerRequest;
    std::shared_ptr<Halvorn::Descriptions::DescriptionDatabase> descriptionDatabase;
    std::unique_ptr<GameStatics> gameStatics;
    std::shared_ptr<Halvorn::I18n::Localization> localization;
    // The validation service and the user manager below point to this service without owning it.
    std::unique_ptr<OfflineUserService> userService;
    std::unique_ptr<OfflineAccountService> accountService;
    std::unique_ptr<OfflineValidationService> validationService;
    std::vector<std::shared_ptr<ISocialPlatformManager>> socialPlatformManagers;
    std::unique_ptr<OstrelRequirementContext> requirementContext;
    std::shared_ptr<LocalUserFactory> localUserFactory;
    std::unique_ptr<UserManager> userManager;
    std::unique_ptr<AccountManager> accountManager;
    std::unique_ptr<AccountAnalyticsManager> accountAnalytics;
    std::shared_ptr<void> analyticsObservers;
    std::unique_ptr<AppWebRequests> webRequests;
    // Declared last, so it is the first member to go, before the services its installers could
    // look up.
    StartUpServices services;
};

// Defined here and not in the header, because the unique_ptr to Start needs the complete type,
// which only this file has.
MainController::MainController() = default;

// Clears the singleton only when it is this object, so destroying a duplicate leaves the live
// controller in place. The start_ member is freed after this body, if OnDestroy has not done so
// already.
MainController::~MainController() {
    if (instance_ == this)
        instance_ = nullptr;
}

void MainController::Awake() {
    // A second controller, for example when the first scene is loaded again, removes its own game
    // object and must touch nothing afterwards, hence the immediate return.
    if (instance_ && instance_ != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    instance_ = this;
    // With no active scene the controller takes the same path as in the first scene and waits for
    // the launcher.
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->name() != AppLauncher::kFirstScene) {
        // A later scene started directly: the controller starts itself.
        StartApp().ContinueWith([](const engine::Task<void>& task) { task.Result(); });
        return;
    }
    SetEnabled(false);
}

void MainController::OnDestroy() {
    // The duplicate that Awake rejects ends here too; without this check it would tear down the
    // start of the live controller.
    if (instance_ != this)
        return;
    // Must come before the reset: TearDown reaches the services through start_ and does nothing
    // for them once it is null.
    TearDown();
    start_.reset();
    instance_ = nullptr;
}

// The account is asked for only after Initialize has completed, since accountManager() is null
// until then. An answer reaches the controller through one of the two callbacks, not through the
// returned task.
engine::Task<void> MainController::StartApp() {
    co_await Initialize();
    auto& hooks = AppShellHooks::Current();
    if (hooks.forcedAccountError)
        if (auto error = hooks.forcedAccountError()) {
            // The services are already built here, so the forced error meets the same state as a
            // real one. A hook that answers nullopt falls through to the normal request.
            OnGetAccountError(*error);
            co_return;
        }
    // Read in OnGetOrCreateAccount, so the user build time covers the span from the request to the
    // answer.
    accountStopwatch_ = engine::Stopwatch::StartNew();
    // Without a suite, or with a suite that has no id yet, the account is asked for with an empty
    // id.
    const std::string analyticsId = analyticsSuite_ ? analyticsSuite_->analyticsId().value_or("") : "";
    // Both callbacks capture a bare this, so the controller has to be alive when they run. The
    // sandbox flag is true if either the account or the test hook says so.
    accountManager()->TryGetAccount(
        analyticsId,
        [this](bool isSandbox, std::shared_ptr<LocalUser> user) {
            OnGetOrCreateAccount(isSandbox || AppShellHooks::Current().sandboxAccounts, std::move(user));
        },
        [this](const std::string& error) { OnGetAccountError(error); });
}

engine::Task<void> MainController::Initialize() {
    // 1. The scene-loaded handler.
    if (!sceneLoadedSubscribed_) {
        // Guarded by the flag because Initialize runs once per start: a second Add would call
        // OnSceneLoaded twice for each scene. TearDown removes the handler and clears the flag.
        engine::SceneManager::sceneLoaded.Add(this, &MainController::OnSceneLoaded);
        sceneLoadedSubscribed_ = true;
    }
    // SetServiceLocator has to come first; without a locator the task fails here, before the
    // previous start is dropped.
    if (!serviceLocator_)
        throw Halvorn::ServiceNotFoundException(typeid(Halvorn::ServiceLocator));
    Halvorn::ServiceLocator& locator = *serviceLocator_;
    // A previous start of this controller ends before the new one builds anything.
    start_.reset();

    // 2. The launcher's services.
    routineManager_ = locator.GetService<Halvorn::IRoutineManager>();
    // These pointers are borrowed from the locator and not stored in Start, so freeing a start
    // does not end the objects behind them.
    gameDateTime_ = locator.GetService<Halvorn::Time::IGameDateTime>();
    assetManager_ = locator.GetService<IAssetManager>();
    analyticsSuite_ = locator.GetService<AnalyticsSuite>();
    // Assigned before anything is built, so a failure further down leaves a partly filled Start
    // that TearDown can still walk through, member by member.
    start_ = std::make_unique<Start>(locator);
    Start& s = *start_;

    // 3. Game actions, events, flows, quitting and build information.
    s.gameActionQueue = std::make_unique<GameActionQueue>(locator);
    // The locator receives a bare pointer here and in the registrations below; ownership stays
    // with Start.
    locator.Register(s.gameActionQueue.get());
    s.eventBus = std::make_unique<EventBus>();
    locator.Register(s.eventBus.get());
    s.flowStack = std::make_unique<FlowStack>();
    locator.Register(s.flowStack.get());
    s.quitHandler = std::make_unique<DefaultQuitHandler>();
    locator.Register(s.quitHandler.get());
    s.buildInfoProvider = std::make_unique<DefaultBuildInfoProvider>(assetManager_);
    locator.Register(s.buildInfoProvider.get());

    // 4. The JSON mapping of the save (array, date-time, dictionary, enum, nullable, node, type converters).
    // The serializer is handed to its users; it is no locator object.
    s.nodeSerializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();

    // 5. The save with its backup; not registered.
    s.gameDataStore = Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(
        engine::DataFolder::Path().string(), s.nodeSerializer);

    // 6. The description database.
    auto stage = engine::Stopwatch::StartNew();
    // Returns the milliseconds since the last call and starts over, so each timing covers one
    // stage only. If descriptions take 120 ms and localization ends 30 ms later, the results are
    // 120 and 30, not 120 and 150.
    auto lap = [&stage] {
        const double ms = stage.Elapsed().TotalMilliseconds();
        stage.Restart();
        return ms;
    };
    s.descriptionLoader =
        std::make_shared<Halvorn::Descriptions::AssetManagerDescriptionLoader>(Borrowed(assetManager_));
    // Stored in Start before the wait, so the request is held both while it loads and for as long
    // as the linker is used.
    s.linkerRequest = assetManager_->LoadAssetAsync<Halvorn::Descriptions::AssetDescriptionLinker>(
        "BalanceData/DescriptionLinker");
    co_await s.linkerRequest->task();
    Halvorn::Descriptions::AssetDescriptionLinker* linker = s.linkerRequest->asset();
    // A load that completes without an asset ends the start here, as nothing below can be built
    // without the database.
    if (!linker)
        throw Halvorn::AssetManagement::AssetNotFoundException("BalanceData/DescriptionLinker");
    s.descriptionDatabase =
        std::make_shared<Halvorn::Descriptions::DescriptionDatabase>(Borrowed(linker), s.descriptionLoader);
    locator.Register(s.descriptionLoader.get());
    locator.Register(linker);
    locator.Register(s.descriptionDatabase.get());
    // Needs the finished database and the clock, so it cannot move further up.
    s.gameStatics = std::make_unique<GameStatics>(s.descriptionDatabase, gameDateTime_);
    // Taken before the request manager is built, so the time for that one counts towards the
    // localization stage.
    timings_.descriptions = lap();
    // The request manager: a real one only when a game server is configured. It
    // reads back the requests an earlier run left and waits for the main menu.
    s.webRequests = std::make_unique<AppWebRequests>(
        BuildSettings::Current(),
        AppWebRequests::Services{assetManager_, gameDateTime_, routineManager_, s.nodeSerializer,
                                 s.descriptionDatabase->FindDescription<WebRequestSettingsDescription>()});

    // 7. Localization, in the language the preferences name.
    const auto& codes = LocalizationConstants::languageIsoCodes();
    s.localization = std::make_shared<Halvorn::I18n::Localization>(
        std::make_shared<Halvorn::I18n::DefaultI18nConfiguration>(
            std::string(PrefKey(PrefName::LanguageCode)),
            std::map<Halvorn::I18n::SystemLanguage, std::string>(codes.begin(), codes.end())),
        std::make_shared<Halvorn::I18n::Loaders::AssetObjectLocalizationLoader>(
            std::make_shared<Halvorn::I18n::Loaders::AssetManagerLocalizationAssetLoader>(
                Borrowed(assetManager_)),
            "BalanceData/Localization/", "LanguagesMeta"));
    locator.Register(s.localization.get());
    // The handler is a member of this controller, which outlives the start, so TearDown has to
    // remove it again.
    s.localization->LanguageLoadedEvent().Add(this, &MainController::OnLanguageLoaded);
    ::Localization holder(s.localization);
    timings_.localization = lap();

    // 8. The offline services; the save is loaded here.
    s.userService =
        std::make_unique<OfflineUserService>(routineManager_, s.descriptionDatabase.get(), s.gameDataStore);
    // The rest of the start waits for the save: the validation service and the user manager below
    // are built on a user service that has finished initializing.
    co_await s.userService->InitializeAsync();
    timings_.saveLoad = lap();
    s.accountService = std::make_unique<OfflineAccountService>();
    // Takes bare pointers to the user service and the database, both owned by the same Start.
    s.validationService = std::make_unique<OfflineValidationService>(
        s.userService.get(), s.descriptionDatabase.get(), gameDateTime_);
    s.validationService->AssignServices(locator);
    locator.Register(s.userService.get());
    locator.Register(s.accountService.get());
    locator.Register(s.validationService.get());

    // 9. Tutorial.
    s.services.Install(StartUpSlot::Tutorial, *this);

    // 10. Social platforms, each registered in order.
    if (auto& create = AppShellHooks::Current().createSocialPlatformManagers)
        s.socialPlatformManagers = create(locator);
    // Without the hook the list is empty and nothing is registered; the account manager is then
    // given the empty list.
    for (const auto& manager : s.socialPlatformManagers) locator.Register(manager.get());

    // 11. Ads; not registered.
    s.services.Install(StartUpSlot::Ads, *this);

    // 12. The user and the account.
    s.requirementContext = std::make_unique<OstrelRequirementContext>(locator);
    // From here each object is built on the one before it: the requirement context goes into the
    // factory, the factory into the user manager, and the user manager into the account manager.
    s.localUserFactory = std::make_shared<LocalUserFactory>(&locator, s.requirementContext.get());
    s.userManager = std::make_unique<UserManager>(s.localUserFactory, s.userService.get(),
                                                  s.validationService.get(), &locator, s.nodeSerializer);
    s.accountManager = std::make_unique<AccountManager>(s.accountService.get(), s.userManager.get(),
                                                        s.socialPlatformManagers, s.gameActionQueue.get());
    locator.Register(s.localUserFactory.get());
    locator.Register(s.userManager.get());
    locator.Register(s.accountManager.get());
    // The player's standing goes onto every event from here on, and account changes are reported.
    if (analyticsSuite_)
        s.accountAnalytics =
            std::make_unique<AccountAnalyticsManager>(*s.accountManager, *analyticsSuite_, gameDateTime_);

    // 13 to 17: the user interface, dialogue, tooltips, item controllers and hints.
    s.services.Install(StartUpSlot::Ui, *this);
    // Install runs in this fixed order, and by now the user and account managers are registered,
    // so an installer can look them up.
    s.services.Install(StartUpSlot::Dialogue, *this);
    s.services.Install(StartUpSlot::Tooltips, *this);
    s.services.Install(StartUpSlot::ItemControllers, *this);
    s.services.Install(StartUpSlot::Hints, *this);
    s.services.Install(StartUpSlot::Debug, *this);

    if (const auto& observers = AppShellHooks::Current().injectAnalyticsObservers)
        s.analyticsObservers = observers(locator);

    // 18.
    InitializationEvent.Invoke(*this);
}

// The order matters: content check first, then the state that listeners read, then the two
// notifications, then the validations, and the scene load last.
void MainController::OnGetOrCreateAccount(bool isSandbox, std::shared_ptr<LocalUser> user) {
    // A success clears the count, so a later failure gets its one restart again.
    accountErrorCount_ = 0;
    isSandbox_ = isSandbox;
    timings_.userBuild = accountStopwatch_.Elapsed().TotalMilliseconds();
    // When the content can be updated a restart has been asked for, so this user is dropped:
    // nobody is notified and no scene is queued.
    if (!TryValidateAssetBundle())
        return;
    if (isSandbox && analyticsSuite_)
        analyticsSuite_->Stop();
    // Set before the notifications, so a listener that asks the controller for localUser() finds
    // the new user.
    localUser_ = user;
    // The clock takes on the player's offset before any listener is told, so times they read
    // already include it.
    gameDateTime_->timeOffset(user->timeOffset);
    if (analyticsSuite_)
        analyticsSuite_->SetContext(
            user->GetDefaultRequirementContext(),
            descriptionDatabase()->FindDescription<AnalyticsEventSettingsDescription>());
    // The bus and the event below carry the same user; bus listeners are told first.
    if (EventBus* bus = serviceLocator_->GetServiceOrDefault<EventBus>())
        bus->Post(this, UserReadyEventArgs(user));
    userReadyEvent_.Invoke(user);
    RegisterValidations();
    auto load = std::make_shared<LoadSceneGameAction>(kMainMenuScene);
    // The launcher is attached before the action is queued, so it cannot miss the start of the
    // load. Without a launcher the scene loads unobserved.
    if (AppLauncher* launcher = AppLauncher::instance())
        load->StartEvent.Add(launcher, &AppLauncher::OnLoadScene);
    // The front place puts the menu load ahead of whatever the listeners above have queued.
    gameActionQueue()->EnqueueGameActionAtFront(load);
}

// Tries one restart before troubling the player. With the count at 0 the test reads 0, stores 1
// and restarts; if the next start fails too, the test reads 1, stores 2 and the corruption menu
// opens. An error that arrives while the content can be updated leads to a restart without being
// counted.
void MainController::OnGetAccountError(const std::string& errorMessage) {
    if (!TryValidateAssetBundle())
        return;
    engine::Log::Warning("The account could not be got: " + errorMessage, kLogTag);
    if (accountErrorCount_++ == 0) {
        RestartApp();
        return;
    }
    if (auto& open = AppShellHooks::Current().openSaveDataCorruptionMenu; open && assetManager_)
        open(*assetManager_, errorMessage);
}

// The launcher's answer decides when there is one; the asset manager is asked only without it.
// With neither, the content counts as current and the result is true.
bool MainController::TryValidateAssetBundle() {
    if (AppLauncher* launcher = AppLauncher::instance();
        launcher ? launcher->ContentCanBeUpdated()
                 : (assetManager_ && assetManager_->canUpdateAssetBundles())) {
        RestartApp();
        return false;
    }
    return true;
}

void MainController::RegisterValidations() {
    // The layers above register their user-ready commands (the level-up command) through the hook.
    IValidationService* validation = validationService();
    // Skipped when the hook is empty or no start has built the validation service.
    if (const auto& hook = AppShellHooks::Current().registerValidations; hook && validation)
        hook(*validation);
}

void MainController::UnregisterValidations() {
    IValidationService* validation = validationService();
    // Called from TearDown while the validation service still exists, as the hook receives it by
    // reference.
    if (const auto& hook = AppShellHooks::Current().unregisterValidations; hook && validation)
        hook(*validation);
}

void MainController::Update() {
    // Null before the first start, when there is nothing to run yet.
    if (GameActionQueue* queue = gameActionQueue())
        queue->Update();
}

// Listeners are told before the controller acts. On a pause they run before the clock is
// invalidated, and on a return they still see appBackgrounded() as true. They are told of each
// call, even a repeated one that the two handlers below ignore.
void MainController::OnApplicationPause(bool pause) {
    if (serviceLocator_)
        if (EventBus* bus = serviceLocator_->GetServiceOrDefault<EventBus>())
            bus->Post(this, ApplicationBackgroundedEventArgs(pause));
    backgroundedEvent_.Invoke(pause);
    if (pause)
        OnApplicationBackground();
    else
        OnApplicationForeground();
}

void MainController::OnApplicationBackground() {
    // Together with the check in OnApplicationForeground this pairs the calls: pause, pause,
    // resume, resume is handled as one pause and one resume, and the recorded time is that of the
    // first pause.
    if (appBackgrounded_)
        return;
    appBackgrounded_ = true;
    backgroundTime_ = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (gameDateTime_) {
        // The time is read before the clock is invalidated on the next line; keep this order.
        Prefs::SetDateTime(PrefName::LastBackgroundTime, gameDateTime_->NowUtc());
        gameDateTime_->Invalidate();
    }
}

void MainController::OnApplicationForeground() {
    // A resume with no pause before it, as can happen at launch, does not authenticate again.
    if (!appBackgrounded_)
        return;
    appBackgrounded_ = false;
    if (AccountManager* manager = accountManager())
        manager->ReAuthenticate();
}

// Ends the parts in an order that lets each one still reach what it listens to. The null checks
// matter because Initialize may have stopped halfway, leaving later members empty.
void MainController::TearDown() {
    if (start_) {
        Start& s = *start_;
        if (s.validationService)
            UnregisterValidations();
        if (s.localization)
            s.localization->LanguageLoadedEvent().Remove(this, &MainController::OnLanguageLoaded);
        // The observers let go of the services before any of these are ended.
        s.analyticsObservers.reset();
        // Goes before the account manager, to which it holds a reference.
        if (s.accountAnalytics)
            s.accountAnalytics->Destroy();
        if (s.accountManager)
            s.accountManager->Destroy();
        // Tutorial, ads, hints, tooltips and the item controllers of this start end here.
        s.services.TearDown();
    }
    // Outside the start_ block, because Initialize subscribes before it creates a Start and can
    // fail in between.
    if (sceneLoadedSubscribed_) {
        engine::SceneManager::sceneLoaded.Remove(this, &MainController::OnSceneLoaded);
        sceneLoadedSubscribed_ = false;
    }
    // Comes after the services have ended, so actions they queue while ending are there to be
    // reset as well.
    if (GameActionQueue* queue = gameActionQueue())
        queue->Reset();
    localUser_.reset();
}

void MainController::RestartApp() {
    if (AppLauncher* launcher = AppLauncher::instance())
        launcher->RestartApp();
}

void MainController::RestartAppWithNewAccount() {
    // The suite switches before the restart, because the next StartApp reads its analytics id to
    // ask for the account.
    if (analyticsSuite_)
        analyticsSuite_->SwitchToNewAccount();
    RestartApp();
}

void MainController::RestartAppWithSelectedAccount(std::shared_ptr<SwitchAccountResultNode> node) {
    // With no node, or a node without an id, the suite stays as it is and the app still restarts.
    if (analyticsSuite_ && node && node->analyticsId)
        analyticsSuite_->SwitchAccount(*node->analyticsId);
    RestartApp();
}

void MainController::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    // Other scenes leave the request manager waiting; a return to the main menu tries again.
    if (scene.name() == kMainMenuScene)
        TryResumeWebServiceRequestManager();
}

void MainController::TryResumeWebServiceRequestManager() {
    if (start_ && start_->webRequests)
        start_->webRequests->TryResumeWebServiceRequestManager();
}

IWebServiceRequestManager* MainController::webServiceRequestManager() const {
    return start_ && start_->webRequests ? &start_->webRequests->manager() : nullptr;
}

void MainController::OnLanguageLoaded() {
    for (auto* localizable : SceneUtils::FindAllObjectOfTypeInAllActiveScenes<ILocalizable>(false)) {
        // A cross-cast from the interface to the component base. An object that is no component is
        // always filled again, while a disabled component is passed over.
        const auto* component = dynamic_cast<const engine::Component*>(localizable);
        if (!component || component->enabled())
            localizable->Localize();
    }
}

void MainController::StartLoadLevelStopwatch() {
    // Replaces an earlier stopwatch, so each level load counts from zero.
    loadLevelStopwatch_ = engine::Stopwatch::StartNew();
}

void MainController::StopLoadLevelStopwatch() {
    if (loadLevelStopwatch_)
        loadLevelStopwatch_->Stop();
}

float MainController::GetLoadLevelTime() const {
    // In seconds, so 2500 ms gives 2.5; a level load that was never timed gives 0.
    return loadLevelStopwatch_ ? static_cast<float>(loadLevelStopwatch_->Elapsed().TotalSeconds()) : 0.0f;
}

GameQuality MainController::GetGameQuality() const {
    // A plain cast, so the applied level and the values of GameQuality must keep the same
    // numbering.
    return static_cast<GameQuality>(GameQualityLevels::AppliedLevel());
}

IValidationService* MainController::validationService() const {
    // This accessor and those below answer null when there is no start or when Initialize has not
    // reached the service, so callers have to check.
    return start_ ? start_->validationService.get() : nullptr;
}
Halvorn::I18n::ILocalization* MainController::localization() const {
    return start_ ? start_->localization.get() : nullptr;
}
GameActionQueue* MainController::gameActionQueue() const {
    return start_ ? start_->gameActionQueue.get() : nullptr;
}
Halvorn::Descriptions::DescriptionDatabase* MainController::descriptionDatabase() const {
    return start_ ? start_->descriptionDatabase.get() : nullptr;
}
OfflineUserService* MainController::userService() const {
    return start_ ? start_->userService.get() : nullptr;
}
AccountManager* MainController::accountManager() const {
    return start_ ? start_->accountManager.get() : nullptr;
}
UserManager* MainController::userManager() const {
    return start_ ? start_->userManager.get() : nullptr;
}
const std::vector<std::shared_ptr<ISocialPlatformManager>>& MainController::socialPlatformManagers() const {
    // A static empty list lets the function return a reference without a start. Both branches
    // below name existing objects, so no temporary is made.
    static const std::vector<std::shared_ptr<ISocialPlatformManager>> none;
    return start_ ? start_->socialPlatformManagers : none;
}

StartUpServices* MainController::startUpServices() const {
    // Points into the Start itself, so it must not be kept past the next Initialize.
    return start_ ? &start_->services : nullptr;
}
