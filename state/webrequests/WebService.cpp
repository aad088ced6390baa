/*
 * Turns call parameters into an HTTP POST and the response into a result record. The header's
 * PostAsync calls BuildRequest, passes the outcome to Send, waits, and gives the response to
 * ReadAnswer along with two functions that know the wanted record type, so the code here deals
 * with the base ServerResultNode alone. Both Post forms end in WriteParameters; a reflected object
 * is first turned into a JSON object by WriteObject.
 */
#include "state/webrequests/WebService.h"

#include <exception>

#include "engine/log/Log.h"
#include "foundation/json/Json.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/util/Exceptions.h"

namespace {

using Halvorn::MiniJSON::JsonObject;

// Folds ASCII letters by hand, so the outcome does not depend on the locale; other bytes must
// match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

void SetHeader(WebService::Headers& headers, std::string name, std::string value) {
    for (auto& header : headers) {
        if (SameName(header.first, name)) {
            // The line keeps its place and its first spelling: after "content-type", setting
            // "Content-Type" changes just the value.
            header.second = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

// The innermost reason of a failure, for the log (never the answer's text).
std::string ReasonOf(const std::exception& failure) {
    // Each level that wraps another exception hands over to the inner one. A nested object that is
    // not a std::exception lands in the empty catch, and this level's own text is used.
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        return ReasonOf(inner);
    } catch (...) {
    }
    std::string reason = failure.what();
    if (reason.size() > 200)
        reason = reason.substr(0, 200) + "...";
    return reason;
}

}  // namespace

WebService::WebService(std::string name, std::string url, std::string apiKey,
                       const WebRequestSettingsDescription* settingsDescription,
                       Halvorn::IRoutineManager* routineManager,
                       std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer)
    : routineManager(routineManager),
      nodeSerializer(std::move(nodeSerializer)),
      url(std::move(url)),
      settingsDescription(settingsDescription),
      name_(std::move(name)),
      apiKey_(std::move(apiKey)) {
    // The checks read the members through this-> because the parameters share their names, and the
    // nodeSerializer parameter is already empty after the move above.
    if (!this->routineManager)
        throw Halvorn::ArgumentNullException("routineManager");
    if (!this->nodeSerializer)
        throw Halvorn::ArgumentNullException("nodeSerializer");
    if (!this->settingsDescription)
        throw Halvorn::ArgumentNullException("settingsDescription");
}

std::string WebService::WriteParameters(const JsonObject& parameters) {
    return Halvorn::MiniJSON::Json::Serialize(Halvorn::MiniJSON::JsonValue(parameters));
}

std::string WebService::WriteObject(const engine::Object& parameters) {
    // Built on the first call and shared by later ones, whichever service makes them.
    static Halvorn::MiniJSON::JsonSerializer mapper(
        std::make_shared<Halvorn::MiniJSON::JsonConverterResolver>(
            Halvorn::MiniJSON::JsonSerializer::GameConverters(nullptr)));
    JsonObject fields;
    mapper.PrepareJsonDictionary(&fields, &parameters);
    return WriteParameters(fields);
}

engine::HttpRequest WebService::BuildRequest(std::string_view endpoint, std::string parametersJson,
                                             const Headers& headers) const {
    engine::HttpRequest request;
    request.url = GetUrl(endpoint);
    request.method = engine::HttpRequest::Method::Post;
    // Our JSON writer escapes everything beyond ASCII, so the text is its own UTF-8 form.
    request.body = std::move(parametersJson);
    Headers lines;
    // Adding the lines one by one instead of copying the list merges names that differ in case,
    // with the later value winning.
    for (const auto& [headerName, value] : headers) SetHeader(lines, headerName, value);
    // Set last, so a given header of the same name never replaces them.
    SetHeader(lines, "Content-Type", "application/json");
    SetHeader(lines, "X-API-Key", apiKey_);
    request.headers = std::move(lines);
    // Negative limits become 0, the same as no limit: -5 gives 0, 30 gives 30.
    request.timeoutSeconds = settingsDescription->timeout > 0 ? settingsDescription->timeout : 0;
    // The key must not follow a redirect to another host.
    request.followRedirects = false;
    request.maxBytes = MAX_ANSWER_BYTES;
    return request;
}

std::shared_ptr<engine::HttpOperation> WebService::Send(engine::HttpRequest request) {
    return engine::HttpOperation::Send(std::move(request));
}

// The checks run from the transport inwards: no connection, too large an answer, then the body and
// the status. The order matters because the body is not worth decoding until the first two have
// passed.
std::shared_ptr<ServerResultNode> WebService::ReadAnswer(std::string_view endpoint,
                                                         const engine::HttpResponse& response,
                                                         const AnswerType& answerType) const {
    const auto failed = [&](std::string error, const std::string& reason) {
        engine::Log::Error("The answer of " + name_ + " to " + std::string(endpoint) + " failed: " + reason,
                           "WebService");
        std::shared_ptr<ServerResultNode> empty = answerType.makeEmpty();
        empty->error = std::move(error);
        return empty;
    };
    // The record gets the fixed text, which callers can compare against; the client's own detail
    // goes to the log.
    if (response.networkError)
        return failed(std::string(CONNECTION_ERROR), response.error);
    if (response.processingError)
        return failed("The answer is larger than " + std::to_string(MAX_ANSWER_BYTES) + " bytes.",
                      response.error);
    std::shared_ptr<ServerResultNode> answer;
    std::string reason;
    try {
        // Decoded before the status is looked at, since an error status may still bring a record
        // with the server's error code.
        answer = answerType.decode(response.body);
        if (!answer)
            reason = "the answer names no record that can be made";
    } catch (const std::exception& failure) {
        answer.reset();
        reason = ReasonOf(failure);
    }
    if (response.httpError) {
        // An error status is the server's answer, not a lost connection: its
        // own error code when its body carries one, else the status.
        if (answer && answer->error && !answer->error->empty())
            return answer;
        return failed("The server answered " + response.error + ".",
                      "status " + std::to_string(response.status));
    }
    if (!answer)
        return failed("The answer cannot be read.", reason);
    return answer;
}
