#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/time/Stopwatch.h"
#include "foundation/assets/AssetLoadTypes.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine
namespace Halvorn {
class RuntimeRoutineManager;
class ServiceLocator;
namespace AssetManagement {
class IAssetManager;
class IAssetRequest;
}  // namespace AssetManagement
namespace Time {
class GameDateTime;
class GameTimeService;
}  // namespace Time
}  // namespace Halvorn

class AppAnalytics;
class AnalyticsSuite;
class LoadingProgress;
class MainController;
enum class GameQuality;

// The first stage of start-up and the owner of the process-wide services
// (routine manager, game clock, analytics suite, asset manager): a persistent
// singleton component of the first scene. It builds them, hands a fresh
// service locator to the main controller, loads or updates the content behind
// the loading progress, then starts the main controller. It also restarts the
// app, keeping the process-wide services.
class AppLauncher : public engine::Component {
  public:
    static constexpr const char* kFirstScene = "ApplicationLoading";
    static constexpr const char* kLowMemoryWarning =
        "[AppLauncher.OnLowMemory] The system is running out of memory.";

    AppLauncher();
    ~AppLauncher() override;

    static AppLauncher* instance() { return instance_; }
    static bool isFirstLaunch() { return isFirstLaunch_; }
    static bool isQuitting() { return isQuitting_; }
    // Game time of this process in seconds, stopped while the app is in the background.
    static double gameTime();
    static bool gameStopwatchRunning();

    engine::Event<> ReadyEvent;
    engine::Event<> RestartEvent;
    engine::Event<Halvorn::AssetManagement::LoadFailedCause> LoadingFailedEvent;
    // Raised when start-up failed with an exception; the loading screen shows it.
    engine::Event<const std::string&> StartFailedEvent;

    // Run once per process before the first scene is loaded.
    static void OnApplicationLoaded();
    static void RefreshQualityLevel();
    static GameQuality GetDefaultGameQuality();

    void RestartApp();
    // Runs the content load again after it failed with nothing to start on.
    void RetryLoading();
    void Quit();
    void OnLoadScene(const std::shared_ptr<Halvorn::AssetManagement::IAssetRequest>& request);

    // Null from the start of a restart until its loading begins.
    LoadingProgress* loadingProgress() const { return loadingProgress_.get(); }
    Halvorn::Time::GameTimeService* gameTimeService() const { return gameTimeService_.get(); }
    Halvorn::Time::GameDateTime* gameDateTime() const { return gameDateTime_.get(); }
    Halvorn::AssetManagement::IAssetManager* assetManager() const { return assetManager_.get(); }
    Halvorn::ServiceLocator* serviceLocator() const { return serviceLocator_.get(); }
    AnalyticsSuite* analyticsSuite() const;
    MainController* mainController() const { return mainController_; }
    bool restartPending() const { return restartPending_; }
    // The content cannot be updated now, or its update failed in this start
    // and the game goes on with the content it has.
    bool ContentCanBeUpdated() const;
    // The content load failed with no content to start on; RetryLoading runs it again.
    bool contentMissing() const { return contentMissing_; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;

  private:
    void InitializeApp();
    void RegisterServices();
    engine::Routine StartUpRoutine();
    engine::Routine WaitToLoadOrUpdateAssetBundles();
    engine::Routine LoadOrUpdateAssetBundles();
    void OnAssetBundleLoadCompletedEvent(bool success);
    void OnAssetManagerReady();
    engine::Task<void> StartMainController();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void StopListeningToContent();
    void LogProgress(const char* what) const;
    void LogTimings() const;
    static void OnLowMemory();
    static void OnQuit();

    static inline AppLauncher* instance_ = nullptr;
    static inline bool isFirstLaunch_ = false;
    static inline bool isQuitting_ = false;
    static inline std::uint64_t quitSubscription_ = 0;
    static std::optional<engine::Stopwatch>& GameStopwatch();

    std::shared_ptr<LoadingProgress> loadingProgress_;
    Halvorn::RuntimeRoutineManager* routineManager_ = nullptr;
    std::shared_ptr<Halvorn::Time::GameTimeService> gameTimeService_;
    std::shared_ptr<Halvorn::Time::GameDateTime> gameDateTime_;
    std::unique_ptr<AppAnalytics> appAnalytics_;
    std::shared_ptr<Halvorn::AssetManagement::IAssetManager> assetManager_;
    MainController* mainController_ = nullptr;
    std::unique_ptr<Halvorn::ServiceLocator> serviceLocator_;
    // The previous start's locator, alive until the new start has ended the old one.
    std::unique_ptr<Halvorn::ServiceLocator> retiredServiceLocator_;
    std::shared_ptr<void> viewManager_;
    std::shared_ptr<void> retiredViewManager_;
    std::optional<std::uint64_t> loadCompletedSubscription_;
    engine::Task<void> startingMainController_;
    bool restartPending_ = false;
    bool updateFailed_ = false;
    bool contentMissing_ = false;
    engine::Stopwatch contentStopwatch_;
};
