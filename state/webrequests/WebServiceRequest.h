#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "foundation/json/JsonValue.h"
#include "state/results/IRequest.h"
#include "state/results/ServerResultNode.h"
#include "state/webrequests/WebService.h"

// One call of a web service: the parameters it posts (the body), the service
// and endpoint it goes to, and the callback that gets it once it has an
// answer. The request manager sends requests one at a time and keeps the
// storable ones across app stops; requests are held by shared_ptr, so an
// answer that arrives after its request was dropped reaches nobody.
class WebServiceRequest : public engine::Object,
                          public IRequest,
                          public std::enable_shared_from_this<WebServiceRequest> {
  public:
    static constexpr std::string_view PARAMETERS_KEY = "parameters";
    static constexpr std::string_view WEB_SERVICE_NAME_KEY = "webservice";
    static constexpr std::string_view FUNCTION_NAME_KEY = "function";
    static constexpr std::string_view PROCESS_RETRYABLE_REQUEST = "ProcessRetryableRequest";
    static constexpr std::string_view PROCESS_NONRETRYABLE_REQUEST = "ProcessNonretryableRequest";
    static constexpr std::string_view BALANCE_VERSION = "balanceVersion";
    static constexpr std::string_view BALANCE_VERSION_FULL = "balanceVersionFull";
    static constexpr std::string_view METHOD = "method";
    static constexpr std::string_view NOW = "now";
    static constexpr std::string_view EXPERIMENT_SEGMENTS = "experimentSegments";
    static constexpr std::string_view RETRY = "retry";
    static constexpr std::string_view REASON = "reason";
    static constexpr std::string_view PLATFORM = "platform";
    static constexpr std::string_view IS_PENDING_REQUEST = "isPendingRequest";

    // Answers false to stop the request manager.
    using Callback = std::function<bool(WebServiceRequest&)>;

    WebServiceRequest() = default;
    // Also sets "now" from the given time.
    WebServiceRequest(std::string webServiceName, std::string endpointName, engine::DateTime now,
                      Callback callback);
    ~WebServiceRequest() override = default;

    // The body of the request.
    Halvorn::MiniJSON::JsonObject parameters;
    std::optional<std::string> webServiceName;
    std::optional<std::string> endpointName;
    Callback callback;
    // The decoded answer, null until it arrives.
    std::shared_ptr<ServerResultNode> result;
    // When it was last sent.
    engine::DateTime sendTime;
    bool isCanceled = false;
    // A server error is handled as a success.
    bool ignoreError = false;
    // A failed connection ends the request (its callback is called) instead of retrying.
    bool ignoreConnectionError = false;

    // Parameters with names of their own.
    std::optional<std::string> method() const;
    void SetMethod(std::string_view value);
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t now() const;
    void SetNow(std::int64_t milliseconds);
    // False when absent.
    bool isPendingRequest() const;
    void SetIsPendingRequest(bool value);
    void SetIsRetry(bool value);
    void SetReason(std::string_view value);
    bool isCompleted() const { return result != nullptr; }

    // A JSON object: "parameters", "function" (the endpoint) and "webservice".
    virtual std::string ToString() const;
    // Answers true when already canceled, false when the request cannot be
    // canceled; otherwise drops the callback, marks it canceled and answers true.
    bool Cancel() override;
    void RemoveCallback() override { callback = nullptr; }
    virtual bool isSessionRequired() const { return true; }
    // Storable requests are kept across app stops; a storable class is
    // registered with the reflection (RegisterWebRequestClasses) under its name.
    virtual bool isStorable() const { return false; }
    virtual bool isCancelable() const { return true; }
    // Sets or replaces a parameter.
    virtual void SetParameter(std::string_view name, Halvorn::MiniJSON::JsonValue value);
    // Null when absent.
    virtual const Halvorn::MiniJSON::JsonValue* GetParameter(std::string_view name) const;
    virtual bool HasParameter(std::string_view name) const;
    // Posts the request; each concrete request names its answer record through Send<TResult>.
    virtual void Send(WebService& webService, engine::DateTime now) = 0;

    // Reads a request's own text back. False, with the request unchanged, when
    // the text is not a JSON object holding the three members, or its
    // "parameters" is not an object (the request would have no body).
    bool FromString(std::string_view json);

    // "balanceVersionFull" (when not set yet) as "<major>:<balanceVersion>",
    // and "experimentSegments" when some are given.
    void AddCommonParameters(int balanceVersion, const Halvorn::MiniJSON::JsonArray* experimentSegments);
    // The app's version cut to its first two parts ("1.4.2" gives "1.4").
    static std::string GetBalanceVersionMajor();
    static std::string GetBalanceVersionMajor(std::string_view version);
    // The parameters themselves, not a copy.
    Halvorn::MiniJSON::JsonObject& GetParameters() { return parameters; }

  protected:
    // The body of every concrete request's Send: clears the answer, sets the
    // send time, "clientVersion", "sendTime" and "platform", and posts the
    // parameters to the endpoint; the answer becomes `result`.
    template <class TResult>
    void Send(WebService& webService, engine::DateTime now) {
        PrepareSend(now);
        const std::weak_ptr<WebServiceRequest> self = weak_from_this();
        webService.Post<TResult>(endpointName.value_or(std::string()), parameters, {},
                                 [self](std::shared_ptr<TResult> answer) {
                                     if (const auto request = self.lock())
                                         request->result = std::move(answer);
                                 });
    }

  private:
    void PrepareSend(engine::DateTime now);
};

// The name the running platform goes by ("Linux").
std::string RuntimePlatformName();
