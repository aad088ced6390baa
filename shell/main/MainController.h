#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/time/Stopwatch.h"
#include "shell/main/StartUpServices.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine
namespace Halvorn {
class IRoutineManager;
class ServiceLocator;
namespace AssetManagement {
class IAssetManager;
}
namespace Descriptions {
class DescriptionDatabase;
}
namespace I18n {
class ILocalization;
}
namespace Serialization {
template <class T>
class INodeSerializer;
}
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn

class AccountManager;
class AdManager;
class AnalyticsSuite;
class GameActionQueue;
class GameStatics;
class IAccountService;
class ISocialPlatformManager;
class IUserService;
class IWebServiceRequestManager;
class IValidationService;
class LocalUser;
class LocalUserFactory;
class OfflineUserService;
class OstrelRequirementContext;
class SwitchAccountResultNode;
class UserManager;
enum class GameQuality;

// How long the stages of one start took, in milliseconds (for the logs and the start-up benchmark).
struct StartUpTimings {
    double content = 0;
    double descriptions = 0;
    double localization = 0;
    double saveLoad = 0;
    double userBuild = 0;
};

// What the main controller offers the components that listen to it.
class IMainController {
  public:
    virtual ~IMainController() = default;
    virtual engine::Event<std::shared_ptr<LocalUser>>& UserReadyEvent() = 0;
    virtual engine::Event<bool>& BackgroundedEvent() = 0;
};

// The second stage of start-up and the owner of the game's services for one
// app start: a persistent singleton component of the first scene. The
// launcher hands it the locator and awaits StartApp, which builds every
// service in a fixed order and asks for the player's account; once the
// account is ready the "MainMenu" load goes to the front of the game action
// queue. Components that are not injected reach the services through
// MainController::instance()->serviceLocator().
class MainController : public engine::Component, public IMainController {
  public:
    static constexpr const char* kMainMenuScene = "MainMenu";

    MainController();
    ~MainController() override;

    // The one live controller, or null.
    static MainController* instance() { return instance_; }

    engine::Event<MainController&> InitializationEvent;
    engine::Event<std::shared_ptr<LocalUser>>& UserReadyEvent() override { return userReadyEvent_; }
    engine::Event<bool>& BackgroundedEvent() override { return backgroundedEvent_; }

    // The locator of this app start; null until the launcher hands it over.
    Halvorn::ServiceLocator* serviceLocator() const { return serviceLocator_; }
    void SetServiceLocator(Halvorn::ServiceLocator* serviceLocator) { serviceLocator_ = serviceLocator; }

    // Builds every service, then asks for the account; completes as soon as
    // the account has been asked for. An exception in Initialize faults it.
    engine::Task<void> StartApp();
    engine::Task<void> Initialize();

    void OnGetOrCreateAccount(bool isSandbox, std::shared_ptr<LocalUser> localUser);
    void OnGetAccountError(const std::string& errorMessage);
    // False after asking for a restart, because the content can be updated.
    bool TryValidateAssetBundle();
    void RegisterValidations();
    void UnregisterValidations();
    bool ShouldDisableAnalytics() const { return isSandbox_; }

    // Lifecycle.
    void OnApplicationPause(bool pause) override;
    void OnApplicationBackground();
    void OnApplicationForeground();
    // Ends this app start: everything it made stops reacting; the launcher
    // calls it on restart, and it runs when the controller is destroyed.
    void TearDown();
    void RestartApp();
    void RestartAppWithNewAccount();
    void RestartAppWithSelectedAccount(std::shared_ptr<SwitchAccountResultNode> node);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    // When the start has a request manager and it is disabled: its Resume.
    void TryResumeWebServiceRequestManager();
    void OnLanguageLoaded();
    void StartLoadLevelStopwatch();
    void StopLoadLevelStopwatch();
    float GetLoadLevelTime() const;
    GameQuality GetGameQuality() const;

    // The services of this start; null before Initialize has built them.
    const std::shared_ptr<LocalUser>& localUser() const { return localUser_; }
    IValidationService* validationService() const;
    Halvorn::I18n::ILocalization* localization() const;
    GameActionQueue* gameActionQueue() const;
    Halvorn::Time::IGameDateTime* gameDateTime() const { return gameDateTime_; }
    Halvorn::AssetManagement::IAssetManager* assetManager() const { return assetManager_; }
    Halvorn::Descriptions::DescriptionDatabase* descriptionDatabase() const;
    OfflineUserService* userService() const;
    AccountManager* accountManager() const;
    UserManager* userManager() const;
    AnalyticsSuite* analyticsSuite() const { return analyticsSuite_; }
    // The request manager of this start: over the configured game server, else
    // the null manager; null before Initialize has built it.
    IWebServiceRequestManager* webServiceRequestManager() const;
    const std::vector<std::shared_ptr<ISocialPlatformManager>>& socialPlatformManagers() const;
    bool isSandbox() const { return isSandbox_; }
    int accountErrorCount() const { return accountErrorCount_; }
    bool appBackgrounded() const { return appBackgrounded_; }
    float backgroundTime() const { return backgroundTime_; }
    // The ad service of this start (its installer sets it); null when there is none.
    AdManager* adManager() const { return adManager_; }
    void SetAdManager(AdManager* adManager) { adManager_ = adManager; }
    // What the later subsystems built into this start, in its fixed places.
    StartUpServices* startUpServices() const;
    StartUpTimings& timings() { return timings_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Start;

    static inline MainController* instance_ = nullptr;
    Halvorn::ServiceLocator* serviceLocator_ = nullptr;
    engine::Event<std::shared_ptr<LocalUser>> userReadyEvent_;
    engine::Event<bool> backgroundedEvent_;
    std::unique_ptr<Start> start_;
    std::shared_ptr<LocalUser> localUser_;
    Halvorn::IRoutineManager* routineManager_ = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime_ = nullptr;
    Halvorn::AssetManagement::IAssetManager* assetManager_ = nullptr;
    AnalyticsSuite* analyticsSuite_ = nullptr;
    AdManager* adManager_ = nullptr;
    bool isSandbox_ = false;
    float backgroundTime_ = 0;
    std::optional<engine::Stopwatch> loadLevelStopwatch_;
    int accountErrorCount_ = 0;
    bool appBackgrounded_ = false;
    bool sceneLoadedSubscribed_ = false;
    StartUpTimings timings_;
    engine::Stopwatch accountStopwatch_;
};
