#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/http/HttpClient.h"
#include "engine/routines/Routine.h"
#include "foundation/json/JsonValue.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/serialization/INodeSerializer.h"
#include "state/results/ServerResultNode.h"
#include "state/webrequests/WebRequestSettingsDescription.h"

// A named game server: posts a JSON object to its address plus an endpoint,
// with the service's API key, and decodes the answer into a result record.
// Whatever goes wrong (no connection, an error status, an answer that is too
// large or cannot be read) the callback gets a record whose `error` says so;
// a failed connection reads "Cannot connect to destination host".
class WebService {
  public:
    // Header lines in the order they are set; a later one of the same name
    // (compared without case) replaces the earlier one.
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view CONNECTION_ERROR = "Cannot connect to destination host";
    // Larger answers are refused while they stream in.
    static constexpr std::size_t MAX_ANSWER_BYTES = std::size_t{16} << 20;

    // Throws ArgumentNullException for a missing routine manager, node serializer or settings.
    WebService(std::string name, std::string url, std::string apiKey,
               const WebRequestSettingsDescription* settingsDescription,
               Halvorn::IRoutineManager* routineManager,
               std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer);
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;
    virtual ~WebService() = default;

    Halvorn::IRoutineManager* routineManager;
    std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer;
    std::string url;
    const WebRequestSettingsDescription* settingsDescription;

    const std::string& name() const { return name_; }
    // The address followed directly by the endpoint (no separator added).
    std::string GetUrl(std::string_view endpoint) const { return url + std::string(endpoint); }

    // Posts the parameters written as JSON text.
    template <class T>
    void Post(const std::string& endpoint, const Halvorn::MiniJSON::JsonObject& parameters,
              const Headers& headers, std::function<void(std::shared_ptr<T>)> callback) {
        routineManager->StartRoutine(
            PostAsync<T>(endpoint, WriteParameters(parameters), headers, std::move(callback)));
    }
    // Posts the public fields of a reflected object as a JSON object.
    template <class T>
    void Post(const std::string& endpoint, const engine::Object& parameters, const Headers& headers,
              std::function<void(std::shared_ptr<T>)> callback) {
        routineManager->StartRoutine(
            PostAsync<T>(endpoint, WriteObject(parameters), headers, std::move(callback)));
    }

    // The routine behind both Post forms: sends, waits for the answer, decodes
    // it into a T and gives it to the callback (when there is one).
    template <class T>
    engine::Routine PostAsync(std::string endpoint, std::string parametersJson, Headers headers,
                              std::function<void(std::shared_ptr<T>)> callback) {
        static_assert(std::is_base_of_v<ServerResultNode, T>, "answers are ServerResultNode records");
        const std::shared_ptr<engine::HttpOperation> operation =
            Send(BuildRequest(endpoint, std::move(parametersJson), headers));
        // The wait borrows the operation, which this frame keeps alive.
        const engine::HttpOperation* waitingFor = operation.get();
        const std::weak_ptr<const WebService*> alive = self_;
        co_yield engine::WaitUntil([waitingFor] { return waitingFor->isDone(); });
        if (alive.expired())
            co_return;  // the service is gone, and with it whoever asked
        Halvorn::Serialization::INodeSerializer<std::string>* serializer = nodeSerializer.get();
        std::shared_ptr<ServerResultNode> answer = ReadAnswer(
            endpoint, operation->response(),
            {[serializer](const std::string& text) {
                 return std::shared_ptr<ServerResultNode>(serializer->template Deserialize<T>(text));
             },
             [] { return std::static_pointer_cast<ServerResultNode>(std::make_shared<T>()); }});
        if (callback)
            callback(std::static_pointer_cast<T>(std::move(answer)));
    }

    // The request PostAsync sends (exposed for tests of its shape).
    engine::HttpRequest BuildRequest(std::string_view endpoint, std::string parametersJson,
                                     const Headers& headers) const;

  protected:
    // Starts the transfer; a test may hold it instead.
    virtual std::shared_ptr<engine::HttpOperation> Send(engine::HttpRequest request);

  private:
    static std::string WriteParameters(const Halvorn::MiniJSON::JsonObject& parameters);
    static std::string WriteObject(const engine::Object& parameters);
    // How the answer record of one Post<T> is made: decoded from the answer's
    // text (null or a throw when it cannot be), or new and empty.
    struct AnswerType {
        std::function<std::shared_ptr<ServerResultNode>(const std::string&)> decode;
        std::function<std::shared_ptr<ServerResultNode>()> makeEmpty;
    };
    // The answer record, or a new empty one whose error says why there is none.
    std::shared_ptr<ServerResultNode> ReadAnswer(std::string_view endpoint,
                                                 const engine::HttpResponse& response,
                                                 const AnswerType& answerType) const;

    std::string name_;
    std::string apiKey_;
    // Routines still waiting when the service goes find it gone.
    std::shared_ptr<const WebService*> self_ = std::make_shared<const WebService*>(this);
};
