/*
 * Carries the app from process start to a running main controller, and round again on a restart.
 * Start runs a routine that builds the services once and then loads the content. The end of that
 * load, reported by an event or reached at once when no update is possible, leads to
 * OnAssetManagerReady, which starts the main controller. The stages share one loading progress,
 * whose base becomes 0.3 when the content is ready and 0.8 when the main menu begins to load. A
 * restart reloads the first scene, tears the controller down, registers the kept services in a
 * fresh locator and enters again at the content load.
 */
#include "shell/main/AppLauncher.h"

#include <cstdio>

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/BalanceVersionDescription.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/ResourcesAssetService.h"
#include "foundation/bundles/CatalogAssetBundleService.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/routines/ThreadDispatcher.h"
#include "foundation/time/GameDateTime.h"
#include "foundation/time/GameTimeService.h"
#include "shell/analytics/AppAnalytics.h"
#include "shell/build/AndroidGameQuality.h"
#include "shell/build/BuildSettings.h"
#include "shell/loading/AssetBundlesLoadingProgressTask.h"
#include "shell/loading/AsyncLoadingProgressTask.h"
#include "shell/loading/LoadingProgress.h"
#include "shell/loading/MainControllerLoadingProgressTask.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "shell/prefs/GameQualityPrefs.h"
#include "state/analytics/AnalyticsUtils.h"
#include "state/services/UserManager.h"

namespace {

constexpr const char* kLogTag = "AppLauncher";
// The fixed code sent when start-up fails; the details stay in the log.
constexpr const char* kStartFailedError = "StartUpFailed";

// A hook, when set, replaces the whole asset manager. Otherwise the bundle service is built from
// the version description in the resources, or from a default one if that asset is missing.
std::shared_ptr<Halvorn::AssetManagement::IAssetManager> CreateAssetManager() {
    using namespace Halvorn::AssetManagement;
    if (auto& create = AppShellHooks::Current().createAssetManager)
        return create();
    ResourcesAssetService resources;
    const auto* version = resources.LoadAsset<BalanceVersionDescription>("BalanceVersion");
    // A copy, so that nothing depends on the loaded asset once the local resource service is gone.
    const BalanceVersionDescription built = version ? *version : BalanceVersionDescription{};
    return std::make_shared<AssetManager>(std::make_shared<CatalogAssetService>(),
                                          std::make_shared<CatalogAssetBundleService>(built));
}

}  // namespace

// Empty until OnApplicationLoaded starts it, which is why the readers check it first and report a
// time of 0 before then.
std::optional<engine::Stopwatch>& AppLauncher::GameStopwatch() {
    static std::optional<engine::Stopwatch> stopwatch;
    return stopwatch;
}

double AppLauncher::gameTime() {
    return GameStopwatch() ? GameStopwatch()->Elapsed().TotalSeconds() : 0.0;
}

bool AppLauncher::gameStopwatchRunning() {
    return GameStopwatch() && GameStopwatch()->IsRunning();
}

AppLauncher::AppLauncher() = default;

AppLauncher::~AppLauncher() {
    // A duplicate that Awake turned away must not clear the pointer to the real launcher.
    if (instance_ == this)
        instance_ = nullptr;
    // The progress's tasks listen to the asset manager, which goes after them.
    loadingProgress_.reset();
    StopListeningToContent();
}

// Sets up the state that belongs to the process rather than to a launcher object, so it works on
// statics only. Without a runtime the low-memory and quit handlers are not installed.
void AppLauncher::OnApplicationLoaded() {
    GameStopwatch() = engine::Stopwatch::StartNew();
    RefreshQualityLevel();
    if (auto& reset = AppShellHooks::Current().resetAudioPrefsCache)
        reset();
    // There is no physics simulation to switch off.
    isFirstLaunch_ = Prefs::IsFirstLaunch();
    // Must follow the read above, or the first launch would never be seen as one.
    Prefs::SetIsFirstLaunch(false);
    ThreadDispatcher::Create();
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        runtime->lowMemory.Add(&OnLowMemory);
        quitSubscription_ = runtime->quitting.Add(&OnQuit);
    }
}

void AppLauncher::RefreshQualityLevel() {
    GameQualityLevels::Apply(GameQualityPrefs::GetGameQuality());
}

GameQuality AppLauncher::GetDefaultGameQuality() {
    return AndroidGameQuality::GetDefaultGameQuality();
}

// The first launcher persists across scene loads and becomes the instance. A later one, such as a
// copy that comes with the first scene on a restart, destroys its own object and leaves the
// instance alone.
void AppLauncher::Awake() {
    if (instance_ && instance_ != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    instance_ = this;
}

void AppLauncher::Start() {
    if (instance_ != this)
        return;
    StartRoutine(StartUpRoutine());
}

engine::Routine AppLauncher::StartUpRoutine() {
    // Without a saved choice the device default is stored and applied again, because the level set
    // in OnApplicationLoaded was read before any choice existed.
    if (!GameQualityPrefs::HasSetGameQuality()) {
        GameQualityPrefs::SetGameQuality(GetDefaultGameQuality());
        RefreshQualityLevel();
    }
    // In any other scene the routine ends here, with no services built and no content loaded.
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->name() != kFirstScene)
        co_return;
    InitializeApp();
    co_yield WaitToLoadOrUpdateAssetBundles();
}

// Runs once per launcher; a restart skips it and keeps these objects. The order matters: the game
// date is built on the game clock, the analytics take both the date and the routine manager, and
// RegisterServices reads all of them.
void AppLauncher::InitializeApp() {
    routineManager_ = gameObject()->AddComponent<Halvorn::RuntimeRoutineManager>();
    gameTimeService_ = std::make_shared<Halvorn::Time::GameTimeService>();
    gameDateTime_ = std::make_shared<Halvorn::Time::GameDateTime>(gameTimeService_);
    appAnalytics_ = std::make_unique<AppAnalytics>(BuildSettings::Current(), *gameDateTime_, *routineManager_,
                                                   engine::Application::version());
    assetManager_ = CreateAssetManager();
    mainController_ = engine::FindObjectOfType<MainController>(true);
    RegisterServices();
}

// Fills a new locator with the long-lived services, at first start and again on each restart. The
// previous locator and view manager are moved aside instead of destroyed, and stay until the next
// call replaces them.
void AppLauncher::RegisterServices() {
    retiredServiceLocator_ = std::move(serviceLocator_);
    retiredViewManager_ = std::move(viewManager_);
    serviceLocator_ = std::make_unique<Halvorn::ServiceLocator>();
    Halvorn::ServiceLocator& locator = *serviceLocator_;
    locator.Register(routineManager_);
    locator.Register(gameTimeService_.get());
    locator.Register(gameDateTime_.get());
    appAnalytics_->RegisterServices(locator);
    locator.Register(assetManager_.get());
    if (mainController_)
        locator.Register(mainController_);
    // The old view manager was moved out above, so without this hook the member stays null.
    if (auto& registerViewManager = AppShellHooks::Current().registerViewManager)
        viewManager_ = registerViewManager(locator);
    // Comes last, so the controller receives a locator that already holds everything registered
    // here.
    if (mainController_)
        mainController_->SetServiceLocator(&locator);
}

engine::Routine AppLauncher::WaitToLoadOrUpdateAssetBundles() {
    co_yield nullptr;
    co_yield LoadOrUpdateAssetBundles();
}

// Begins one loading with a new progress and cleared failure flags; the first start, a restart and
// a retry all come through here. If no update is possible, the content counts as ready at once and
// no content task is added.
engine::Routine AppLauncher::LoadOrUpdateAssetBundles() {
    contentStopwatch_ = engine::Stopwatch::StartNew();
    loadingProgress_ = std::make_shared<LoadingProgress>();
    updateFailed_ = false;
    contentMissing_ = false;
    if (!assetManager_->canUpdateAssetBundles()) {
        OnAssetManagerReady();
        co_return;
    }
    loadingProgress_->AddTask(
        std::make_shared<AssetBundlesLoadingProgressTask>(*assetManager_, 0.15f, 0.1f, *gameTimeService_));
    // After a failed load that left no content the old handler is still subscribed. Without this a
    // retry would have two, and one completion would be handled twice.
    StopListeningToContent();
    loadCompletedSubscription_ = assetManager_->LoadCompletedEvent().Add(
        [this](bool success) { OnAssetBundleLoadCompletedEvent(success); }, this);
    co_yield assetManager_->LoadOrUpdateAssetBundles();
}

// Decides how start-up goes on after a content load. Success and a failure with usable content
// both continue to OnAssetManagerReady; a failure with no content stops and waits for
// RetryLoading.
void AppLauncher::OnAssetBundleLoadCompletedEvent(bool success) {
    if (success) {
        // Unsubscribes first, since the manager reports later loads too and one of those would
        // start the main controller a second time.
        StopListeningToContent();
        OnAssetManagerReady();
        return;
    }
    LoadingFailedEvent.Invoke(Halvorn::AssetManagement::LoadFailedCause::Other);
    // A failed update goes on with the content the game already has; only
    // without any content does the loading screen wait for a retry.
    auto& hasUsableContent = AppShellHooks::Current().hasUsableContent;
    // A hook that is not set counts as having content, so start-up then goes on.
    if (hasUsableContent && !hasUsableContent()) {
        contentMissing_ = true;
        return;
    }
    engine::Log::Warning("The content could not be updated; starting on the content already there.", kLogTag);
    StopListeningToContent();
    updateFailed_ = true;
    OnAssetManagerReady();
}

// Does nothing unless the last load failed without content. The new load clears the flag, so a
// repeated call has no effect once the retry is running.
void AppLauncher::RetryLoading() {
    if (contentMissing_)
        StartRoutine(LoadOrUpdateAssetBundles());
}

bool AppLauncher::ContentCanBeUpdated() const {
    return assetManager_ && !updateFailed_ && assetManager_->canUpdateAssetBundles();
}

void AppLauncher::StopListeningToContent() {
    if (loadCompletedSubscription_ && assetManager_)
        assetManager_->LoadCompletedEvent().Remove(*loadCompletedSubscription_);
    loadCompletedSubscription_.reset();
}

void AppLauncher::LogProgress(const char* what) const {
    char text[96];
    std::snprintf(text, sizeof text, "Loading %.2f: %s",
                  loadingProgress_ ? loadingProgress_->GetProgress() : 0.0f, what);
    engine::Log::Info(text, kLogTag);
}

void AppLauncher::LogTimings() const {
    if (!mainController_)
        return;
    const StartUpTimings& t = mainController_->timings();
    char text[200];
    std::snprintf(text, sizeof text,
                  "Start-up after %.1f ms of game time; stages (ms): content %.1f, descriptions %.1f, "
                  "localization %.1f, "
                  "save load %.1f, user build %.1f",
                  gameTime() * 1000.0, t.content, t.descriptions, t.localization, t.saveLoad, t.userBuild);
    engine::Log::Info(text, kLogTag);
}

// Reached once the content question is settled, with new content or old. The base jumps to 0.3 and
// any content task still running is dropped with its share. ReadyEvent is raised before the main
// controller starts.
void AppLauncher::OnAssetManagerReady() {
    if (mainController_)
        mainController_->timings().content = contentStopwatch_.Elapsed().TotalMilliseconds();
    loadingProgress_->SetBaseProgress(0.3f);
    LogProgress("content ready");
    ReadyEvent.Invoke();
    // Kept in a member, because the start may still be waiting when this call returns.
    startingMainController_ = StartMainController();
}

// Awaits the controller's own start and then enables it. A standard exception ends in a log entry,
// a fixed analytics code, StartFailedEvent and the failure hook, and the controller is not
// enabled.
engine::Task<void> AppLauncher::StartMainController() {
    try {
        co_await mainController_->StartApp();
    } catch (const std::exception& e) {
        // Start-up must not freeze on the loading screen: report it and offer a restart.
        engine::Log::Error(std::string("Start-up failed: ") + e.what(), kLogTag);
        AnalyticsUtils::SendErrorAnalyticsEvent(kStartFailedError);
        StartFailedEvent.Invoke(e.what());
        if (auto& show = AppShellHooks::Current().showStartFailure)
            show(e.what());
        co_return;
    }
    // A restart may have been requested during the wait; enabling the controller now would undo
    // what RestartApp has just switched off.
    if (!mainController_ || restartPending_)
        co_return;
    mainController_->SetEnabled(true);
    // On the base of 0.3 this task can bring the bar to 0.75. At the minimum rate alone it gets
    // there in 10 seconds, and after 5 it reads 0.3 + 0.5 x 0.45 = 0.525.
    if (loadingProgress_ && mainController_->userManager())
        loadingProgress_->AddTask(std::make_shared<MainControllerLoadingProgressTask>(
            *mainController_->userManager(), mainController_->UserReadyEvent(), 0.45f, 0.1f,
            *gameTimeService_));
}

// Takes over the bar for the last stretch, while the main menu loads. During a restart there is no
// progress, and the request is then left unobserved.
void AppLauncher::OnLoadScene(const std::shared_ptr<Halvorn::AssetManagement::IAssetRequest>& request) {
    if (!loadingProgress_)
        return;
    loadingProgress_->SetBaseProgress(0.8f);
    // The weight is whatever the base leaves, 1 - 0.8 = 0.2, so the base has to be set first. The
    // minimum rate of 0 makes this stretch follow the request alone.
    loadingProgress_->AddTask(std::make_shared<AsyncLoadingProgressTask>(
        request, 1.0f - loadingProgress_->baseProgress(), 0.0f, *gameTimeService_));
    LogProgress("player ready, loading the main menu");
    request->Completed.Add(
        [this](Halvorn::AssetManagement::IAssetRequest&) {
            LogProgress("main menu loaded");
            LogTimings();
        },
        this);
}

// Only begins the restart: it announces it, drops the progress, disables the controller and asks
// for the first scene. The rest happens in OnSceneLoaded.
void AppLauncher::RestartApp() {
    // A restart already on its way is the one that runs.
    if (restartPending_)
        return;
    restartPending_ = true;
    RestartEvent.Invoke();
    loadingProgress_.reset();
    if (mainController_)
        mainController_->SetEnabled(false);
    // Subscribes before asking for the scene, so its loaded event cannot be missed.
    engine::SceneManager::sceneLoaded.Add(this, &AppLauncher::OnSceneLoaded);
    engine::SceneManager::LoadSceneAsync(kFirstScene);
}

// Finishes the restart. Other scenes are ignored and the handler stays until the first scene
// arrives; it is then removed, so that ordinary scene loads do not trigger another restart.
void AppLauncher::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != kFirstScene)
        return;
    engine::SceneManager::sceneLoaded.Remove(this, &AppLauncher::OnSceneLoaded);
    restartPending_ = false;
    // The controller is torn down while the old locator is still the current one; RegisterServices
    // then hands it the new one.
    if (mainController_)
        mainController_->TearDown();
    RegisterServices();
    StartRoutine(WaitToLoadOrUpdateAssetBundles());
}

void AppLauncher::Quit() {
    if (auto& stop = AppShellHooks::Current().stopAllAudio)
        stop();
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->Quit();
}

// Stops the game clock in the background and resumes it afterwards, adding to the time already
// counted rather than starting from zero.
void AppLauncher::OnApplicationPause(bool pause) {
    if (instance_ != this)
        return;
    if (pause) {
        if (GameStopwatch())
            GameStopwatch()->Stop();
        if (appAnalytics_)
            appAnalytics_->OnApplicationPause();
    } else {
        if (GameStopwatch())
            GameStopwatch()->Start();
        if (appAnalytics_)
            appAnalytics_->OnApplicationResume();
    }
}

// Ends the analytics session and clears the instance, for the real launcher only; a duplicate
// destroyed in Awake must not end anything.
void AppLauncher::OnDestroy() {
    if (instance_ != this)
        return;
    StopListeningToContent();
    if (appAnalytics_)
        appAnalytics_->OnApplicationQuit();
    instance_ = nullptr;
}

AnalyticsSuite* AppLauncher::analyticsSuite() const {
    return appAnalytics_ ? &appAnalytics_->suite() : nullptr;
}

void AppLauncher::OnLowMemory() {
    engine::Log::Warning(kLowMemoryWarning, kLogTag);
    // Nothing to collect: memory is freed as its owners let go.
}

// Removes its own subscription, then sets the flag that isQuitting reports.
void AppLauncher::OnQuit() {
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->quitting.Remove(quitSubscription_);
    isQuitting_ = true;
}
