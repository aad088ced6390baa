#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/http/HttpClient.h"

namespace Halvorn::AssetDelivery {

// A bundle download waiting for its turn; done once it has been sent.
class WebRequestQueueOperation {
  public:
    explicit WebRequestQueueOperation(engine::HttpRequest request) : m_WebRequest(std::move(request)) {}

    bool IsDone() const { return Result != nullptr; }
    void Complete(std::shared_ptr<engine::HttpOperation> operation) {
        Result = std::move(operation);
        if (OnComplete)
            OnComplete(Result);
    }

    std::shared_ptr<engine::HttpOperation> Result;
    std::function<void(const std::shared_ptr<engine::HttpOperation>&)> OnComplete;
    engine::HttpRequest m_WebRequest;
};

// At most s_MaxRequest bundle downloads are in flight at once; further ones
// wait in arrival order and are sent as earlier ones end.
class WebRequestQueue {
  public:
    static constexpr int s_MaxRequest = 500;
    using Sender = std::function<std::shared_ptr<engine::HttpOperation>(const engine::HttpRequest&)>;

    static std::shared_ptr<WebRequestQueueOperation> QueueRequest(engine::HttpRequest request);

    static std::size_t ActiveCount();
    static std::size_t QueuedCount();
    // How requests are sent (HttpOperation::Send unless a test says otherwise).
    static void SetSender(Sender sender);

  private:
    static void Send(const std::shared_ptr<WebRequestQueueOperation>& operation);
    static void OnWebAsyncOpComplete(engine::HttpOperation& send);
};

}  // namespace Halvorn::AssetDelivery
