#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "foundation/serialization/INodeSerializer.h"
#include "state/webrequests/IWebServiceRequestManager.h"
#include "state/webrequests/NullWebServiceRequestManager.h"
#include "state/webrequests/WebRequestSettingsDescription.h"

class BuildSettings;
class WebServiceRequestManager;
namespace Halvorn {
class IRoutineManager;
namespace AssetManagement {
class IAssetManager;
}
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn

// The app shell's request manager. With a game server configured (its address
// and key in the build settings, the address one the HTTP client accepts) it
// is a real manager on a persistent object, with the one web service
// registered and the requests kept from the last run read back, paused until
// the main menu loads. Otherwise, as in the offline game, it is the null
// manager: nothing is sent and nothing is stored.
class AppWebRequests {
  public:
    // The name requests give to reach the game server.
    static constexpr std::string_view kWebServiceName = "game";
    // The time limit of a request when the balance data has no settings for it.
    static constexpr int kDefaultTimeoutSeconds = 30;

    struct Services {
        Halvorn::AssetManagement::IAssetManager* assetManager = nullptr;
        Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
        Halvorn::IRoutineManager* routineManager = nullptr;
        std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer;
        // The balance data's settings; null takes kDefaultTimeoutSeconds.
        const WebRequestSettingsDescription* settingsDescription = nullptr;
    };

    AppWebRequests(const BuildSettings& settings, Services services);
    // Destroys the manager's object.
    ~AppWebRequests();
    AppWebRequests(const AppWebRequests&) = delete;
    AppWebRequests& operator=(const AppWebRequests&) = delete;

    IWebServiceRequestManager& manager();
    // The real manager, null in the offline game (and once its object is gone).
    WebServiceRequestManager* requestManager() const { return requestManager_.Get(); }

    // The lifecycle's hook: when the loaded scene is "MainMenu", the manager resumes.
    void OnSceneLoaded(std::string_view sceneName);
    void TryResumeWebServiceRequestManager() { TryResumeWebServiceRequestManager(&manager()); }
    // Resumes the manager when there is one and it is disabled; otherwise nothing.
    static void TryResumeWebServiceRequestManager(IWebServiceRequestManager* manager);

  private:
    NullWebServiceRequestManager nullManager_;
    WebRequestSettingsDescription defaultSettings_;
    engine::Ref<WebServiceRequestManager> requestManager_;
};
