#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/serialization/INodeSerializer.h"
#include "state/webrequests/IWebServiceRequestManager.h"
#include "state/webrequests/PendingRequestsNode.h"
#include "state/webrequests/WebService.h"
#include "state/webrequests/WebServiceRequest.h"

namespace Halvorn {
namespace AssetManagement {
class IAssetManager;
}
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn

// Sends queued requests to their web services one at a time, each frame while
// enabled: a failed connection is retried once at once, a second failure
// pauses the manager and raises ConnectivityErrorEvent; the server's error
// codes stop it as their table says. The storable requests of the queue (the
// first MAX_STORED_REQUESTS) are kept in the preference PendingRequests,
// written and saved to the preference file at every change of the queue, so
// a killed process loses none; TryRestorePendingRequests reads them back.
class WebServiceRequestManager : public engine::Component, public IWebServiceRequestManager {
  public:
    static constexpr int MAX_STORED_REQUESTS = 10;

    void Inject(Halvorn::AssetManagement::IAssetManager* assetManager,
                Halvorn::Time::IGameDateTime* gameDateTime,
                std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer);

    bool isRequestInProgress() const override { return isRequestInProgress_; }
    bool enabled() const override { return engine::Component::enabled(); }
    void SetEnabled(bool enabled) override { engine::Component::SetEnabled(enabled); }

    // Appended when adding is allowed (not after Stop until Resume).
    void AddRequest(std::shared_ptr<WebServiceRequest> request) override;
    // Throws ArgumentException when a service of that name is registered.
    void RegisterWebService(std::shared_ptr<WebService> webService) override;
    void TryRestorePendingRequests() override;
    void DeleteStoredPendingRequests() override;
    void Reset() override;
    void Resume() override;
    void Pause() override;
    void Stop() override;
    void Destroy() override;

    // With no delay the head is sent again next frame; otherwise after that many seconds.
    void RetryRequest(int delayDuration);
    // Removes every queued request that matches, walking from the end.
    void RemoveRequests(const std::function<bool(const WebServiceRequest&)>& match);

    // Reactions to server-side states; each stops the manager. Nothing calls them yet.
    void ShowBalanceUpdateReloadErrorDialog() { Stop(); }
    void ShowClientVersionInvalidDialog() { Stop(); }
    void ShowMaintenanceModeDialog() { Stop(); }
    void ShowSessionInvalidDialog() { Stop(); }
    void ShowSaveDataCorruptionDialog() { Stop(); }
    void ShowErrorReloadMenu() {
        Stop();
        DeleteStoredPendingRequests();
    }

    const std::vector<std::shared_ptr<WebServiceRequest>>& requests() const { return requests_; }
    std::uint32_t requestId() const { return requestId_; }
    bool isRequestAutoRetried() const { return isRequestAutoRetried_; }
    bool canAddRequests() const { return canAddRequests_; }

    void Update() override { ProcessQueue(); }
    // Going to the background and quitting write the stored requests too.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void ProcessQueue();
    engine::Routine WaitForResponse(std::shared_ptr<WebServiceRequest> request);
    void HandleResponse(WebServiceRequest& request);
    void HandleSuccess(WebServiceRequest& request);
    void HandleConnectivityError(WebServiceRequest& request);
    void HandleServerError(WebServiceRequest& request);
    // Takes the request off the head of the queue (only when it is the first entry) and clears both flags.
    void Finish(const WebServiceRequest& request);
    // Writes the stored requests and saves the preference file, when they changed.
    void WritePendingRequests();
    std::shared_ptr<WebServiceRequest> RestoreRequest(const PendingRequestNode& entry) const;

    Halvorn::AssetManagement::IAssetManager* assetManager_ = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime_ = nullptr;
    std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer_;
    std::map<std::string, std::shared_ptr<WebService>, std::less<>> webServices_;
    std::vector<std::shared_ptr<WebServiceRequest>> requests_;
    std::uint32_t requestId_ = 0;
    bool isRequestAutoRetried_ = false;
    bool canAddRequests_ = true;
    bool isRequestInProgress_ = false;
    // The text last written to the preference, so an unchanged queue writes nothing.
    std::optional<std::string> storedText_;
};
