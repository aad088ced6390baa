/*
 * Keeps a request's data in one JSON object, which is both the posted body and the main part of
 * the saved text. The typed getters and setters are thin views of it, going through the virtual
 * GetParameter and SetParameter. The constructor stamps the creation time, AddCommonParameters can
 * add version and experiment data, and PrepareSend refreshes the values of one attempt just before
 * the header's Send template posts the body. ToString and FromString carry a request over an app
 * stop, without its callback.
 */
#include "state/webrequests/WebServiceRequest.h"

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "foundation/json/Json.h"
#include "foundation/time/TimeUtils.h"

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

std::string RuntimePlatformName() {
    switch (engine::Device::Platform()) {
        case engine::RuntimePlatform::Linux:
            return "Linux";
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::IPhone:
            return "IPhonePlayer";
        case engine::RuntimePlatform::TvOS:
            return "tvOS";
    }
    // Reached when the platform value matches none of the cases, so the function still returns a
    // name.
    return "Linux";
}

WebServiceRequest::WebServiceRequest(std::string webServiceName, std::string endpointName,
                                     engine::DateTime now, Callback callback)
    : webServiceName(std::move(webServiceName)),
      endpointName(std::move(endpointName)),
      callback(std::move(callback)) {
    // During construction this reaches the SetParameter of this class, even when a derived class
    // overrides it.
    SetNow(Halvorn::Time::TimeUtils::GetMillisecondsSinceEpoch(now));
}

std::optional<std::string> WebServiceRequest::method() const {
    const JsonValue* value = GetParameter(METHOD);
    return value && value->IsString() ? std::optional<std::string>(value->AsString()) : std::nullopt;
}

void WebServiceRequest::SetMethod(std::string_view value) {
    SetParameter(METHOD, JsonValue(value));
}

// A missing or non-integer value reads as 0, which cannot be told apart from the epoch itself.
std::int64_t WebServiceRequest::now() const {
    const JsonValue* value = GetParameter(NOW);
    return value && value->IsInteger() ? value->AsInteger() : 0;
}

void WebServiceRequest::SetNow(std::int64_t milliseconds) {
    SetParameter(NOW, JsonValue(milliseconds));
}

bool WebServiceRequest::isPendingRequest() const {
    const JsonValue* value = GetParameter(IS_PENDING_REQUEST);
    return value && value->IsBoolean() && value->AsBoolean();
}

void WebServiceRequest::SetIsPendingRequest(bool value) {
    SetParameter(IS_PENDING_REQUEST, JsonValue(value));
}

void WebServiceRequest::SetIsRetry(bool value) {
    SetParameter(RETRY, JsonValue(value));
}

void WebServiceRequest::SetReason(std::string_view value) {
    SetParameter(REASON, JsonValue(value));
}

std::string WebServiceRequest::ToString() const {
    JsonObject text;
    text.AddUnique(std::string(PARAMETERS_KEY), JsonValue(parameters));
    // A missing name is written as null rather than left out, because FromString requires all
    // three keys to be present.
    text.AddUnique(std::string(FUNCTION_NAME_KEY), endpointName ? JsonValue(*endpointName) : JsonValue());
    text.AddUnique(std::string(WEB_SERVICE_NAME_KEY),
                   webServiceName ? JsonValue(*webServiceName) : JsonValue());
    return Json::Serialize(JsonValue(std::move(text)));
}

bool WebServiceRequest::FromString(std::string_view json) {
    const JsonValue tree = Json::Deserialize(json);
    const JsonObject* text = tree.TryObject();
    if (!text)
        return false;
    // These pointers look into tree, so the values are copied out while it is alive. All checks
    // come before the first assignment, which is what leaves a refused request unchanged.
    const JsonValue* body = text->Find(PARAMETERS_KEY);
    const JsonValue* function = text->Find(FUNCTION_NAME_KEY);
    const JsonValue* service = text->Find(WEB_SERVICE_NAME_KEY);
    if (!body || !function || !service || !body->IsObject())
        return false;
    parameters = body->AsObject();
    endpointName = function->IsString() ? std::optional<std::string>(function->AsString()) : std::nullopt;
    webServiceName = service->IsString() ? std::optional<std::string>(service->AsString()) : std::nullopt;
    return true;
}

bool WebServiceRequest::Cancel() {
    // Tested before isCancelable, so repeating a successful cancel still answers true.
    if (isCanceled)
        return true;
    if (!isCancelable())
        return false;
    callback = nullptr;
    isCanceled = true;
    return true;
}

void WebServiceRequest::SetParameter(std::string_view name, JsonValue value) {
    parameters.Set(std::string(name), std::move(value));
}

const JsonValue* WebServiceRequest::GetParameter(std::string_view name) const {
    return parameters.Find(name);
}

bool WebServiceRequest::HasParameter(std::string_view name) const {
    return parameters.Contains(name);
}

void WebServiceRequest::AddCommonParameters(int balanceVersion, const JsonArray* experimentSegments) {
    // The first value stays, so a request restored from storage keeps the balance version it was
    // saved with. App version 1.4.2 and balance version 57 give "1.4:57".
    if (!HasParameter(BALANCE_VERSION_FULL))
        SetParameter(BALANCE_VERSION_FULL,
                     JsonValue(GetBalanceVersionMajor() + ":" + std::to_string(balanceVersion)));
    // With no segments given, ones set earlier are left in place.
    if (experimentSegments && !experimentSegments->empty())
        SetParameter(EXPERIMENT_SEGMENTS, JsonValue(*experimentSegments));
}

std::string WebServiceRequest::GetBalanceVersionMajor() {
    return GetBalanceVersionMajor(engine::Application::version());
}

std::string WebServiceRequest::GetBalanceVersionMajor(std::string_view version) {
    const auto first = version.find('.');
    if (first == std::string_view::npos)
        return std::string(version);
    // For "1.4.2" the second dot is at 3, giving "1.4". For "1.4" there is none, and substr with
    // npos returns the whole text.
    const auto second = version.find('.', first + 1);
    return std::string(version.substr(0, second));
}

// Must run before the body is written as JSON, or the post would carry the previous attempt's
// values.
void WebServiceRequest::PrepareSend(engine::DateTime now) {
    // Makes isCompleted false again, so an answer to an earlier attempt is not taken for this
    // one's.
    result.reset();
    sendTime = now;
    SetParameter("clientVersion", JsonValue(engine::Application::version()));
    // Overwritten at each attempt, whereas "now" keeps the time set at creation; the two drift
    // apart when a request waits or is sent again.
    SetParameter("sendTime", JsonValue(Halvorn::Time::TimeUtils::GetMillisecondsSinceEpoch(now)));
    SetParameter(PLATFORM, JsonValue(RuntimePlatformName()));
}
