#pragma once

#include <string>

#include "state/webrequests/WebServiceRequest.h"

// The game's two kinds of server call: a named method processed by the
// server's "ProcessRetryableRequest" or "ProcessNonretryableRequest"
// function, answered by a plain result record. A retryable request may be
// sent again after an app stop, so it is kept across stops; a nonretryable
// one is not.
class ProcessRetryableRequest : public WebServiceRequest {
  public:
    ProcessRetryableRequest() = default;
    ProcessRetryableRequest(std::string webServiceName, std::string_view method, engine::DateTime now,
                            Callback callback)
        : WebServiceRequest(std::move(webServiceName), std::string(PROCESS_RETRYABLE_REQUEST), now,
                            std::move(callback)) {
        SetMethod(method);
    }
    bool isStorable() const override { return true; }
    void Send(WebService& webService, engine::DateTime now) override {
        WebServiceRequest::Send<ServerResultNode>(webService, now);
    }
};

class ProcessNonretryableRequest : public WebServiceRequest {
  public:
    ProcessNonretryableRequest() = default;
    ProcessNonretryableRequest(std::string webServiceName, std::string_view method, engine::DateTime now,
                               Callback callback)
        : WebServiceRequest(std::move(webServiceName), std::string(PROCESS_NONRETRYABLE_REQUEST), now,
                            std::move(callback)) {
        SetMethod(method);
    }
    void Send(WebService& webService, engine::DateTime now) override {
        WebServiceRequest::Send<ServerResultNode>(webService, now);
    }
};
