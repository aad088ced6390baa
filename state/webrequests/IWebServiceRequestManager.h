#pragma once

#include <memory>

#include "engine/core/Event.h"

class WebService;
class WebServiceRequest;

// What the app shell and the screens know of the request manager: its events,
// its two flags and its control operations.
class IWebServiceRequestManager {
  public:
    virtual ~IWebServiceRequestManager() = default;

    engine::Event<> PauseEvent;
    engine::Event<> ResumeEvent;
    engine::Event<> RequestCompletedEvent;
    // A request failed to connect again after its automatic retry.
    engine::Event<WebServiceRequest&> ConnectivityErrorEvent;

    virtual bool isRequestInProgress() const = 0;
    virtual bool enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    virtual void AddRequest(std::shared_ptr<WebServiceRequest> request) = 0;
    virtual void RegisterWebService(std::shared_ptr<WebService> webService) = 0;
    virtual void TryRestorePendingRequests() = 0;
    virtual void DeleteStoredPendingRequests() = 0;
    virtual void Reset() = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Destroy() = 0;
};
