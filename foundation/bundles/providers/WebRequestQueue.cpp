/*
 * Limits how many bundle downloads run at once. QueueRequest sends straight away while a slot is
 * free and queues otherwise; each finished download frees its slot and starts the oldest waiting
 * one through Send. All of it works on one process-wide state without a lock, so calls and
 * completions have to share a thread.
 */
#include "foundation/bundles/providers/WebRequestQueue.h"

#include <algorithm>

namespace Halvorn::AssetDelivery {
namespace {

struct QueueState {
    std::deque<std::shared_ptr<WebRequestQueueOperation>> queued;
    std::vector<std::shared_ptr<engine::HttpOperation>> active;
    WebRequestQueue::Sender sender;
};

QueueState& state() {
    static QueueState s;
    return s;
}

}  // namespace

std::shared_ptr<WebRequestQueueOperation> WebRequestQueue::QueueRequest(engine::HttpRequest request) {
    auto operation = std::make_shared<WebRequestQueueOperation>(std::move(request));
    // With 499 active the request is sent and becomes the 500th; with 500 active it waits.
    if (state().active.size() < static_cast<std::size_t>(s_MaxRequest))
        Send(operation);
    else
        state().queued.push_back(operation);
    return operation;
}

void WebRequestQueue::Send(const std::shared_ptr<WebRequestQueueOperation>& operation) {
    std::shared_ptr<engine::HttpOperation> send = state().sender
                                                      ? state().sender(operation->m_WebRequest)
                                                      : engine::HttpOperation::Send(operation->m_WebRequest);
    // The entry is added before the completion is registered, so even a download that is already
    // finished finds its slot to free. The waiting caller is told last, once the slot is accounted
    // for.
    state().active.push_back(send);
    send->OnCompleted([](engine::HttpOperation& done) { OnWebAsyncOpComplete(done); });
    operation->Complete(send);
}

void WebRequestQueue::OnWebAsyncOpComplete(engine::HttpOperation& send) {
    auto& active = state().active;
    // The slot is freed before the next request is sent, so the active count goes from 500 to 499
    // and back to 500 without passing the limit.
    active.erase(
        std::remove_if(active.begin(), active.end(), [&](const auto& op) { return op.get() == &send; }),
        active.end());
    if (!state().queued.empty()) {
        auto next = state().queued.front();
        state().queued.pop_front();
        Send(next);
    }
}

std::size_t WebRequestQueue::ActiveCount() {
    return state().active.size();
}

std::size_t WebRequestQueue::QueuedCount() {
    return state().queued.size();
}

void WebRequestQueue::SetSender(Sender sender) {
    // An empty sender restores HttpOperation::Send.
    state().sender = std::move(sender);
}

}  // namespace Halvorn::AssetDelivery
