#pragma once

#include "state/webrequests/IWebServiceRequestManager.h"

// The manager of a game with no server: it takes subscribers and requests and
// does nothing with them. Its events never fire.
class NullWebServiceRequestManager : public IWebServiceRequestManager {
  public:
    bool isRequestInProgress() const override { return requestInProgress_; }
    bool enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }

    void AddRequest(std::shared_ptr<WebServiceRequest>) override {}
    void RegisterWebService(std::shared_ptr<WebService>) override {}
    void TryRestorePendingRequests() override {}
    void DeleteStoredPendingRequests() override {}
    void Reset() override {}
    void Resume() override {}
    void Pause() override {}
    void Stop() override {}
    void Destroy() override {}

  private:
    bool requestInProgress_ = false;
    bool enabled_ = false;
};
