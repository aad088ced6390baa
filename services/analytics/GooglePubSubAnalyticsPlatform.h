#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/http/HttpClient.h"
#include "engine/routines/Routine.h"
#include "engine/time/DateTime.h"
#include "services/analytics/QueuedAnalyticsEvent.h"
#include "state/analytics/IAnalyticsPlatform.h"

namespace Halvorn {
class IRoutineManager;
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn

// The collection platform: every event becomes a JSON object with an envelope
// of identity, session and time, waits in a queue, and is posted to the
// collection endpoint, one request per event, until the endpoint has answered.
// Events that could not be sent stay queued under a pruning rule (the oldest,
// the newest and the newest ten transactions), and the queue is written to the
// preferences at every pause and read back at the next start.
class GooglePubSubAnalyticsPlatform : public IAnalyticsPlatform {
  public:
    static constexpr std::string_view TRANSACTION_EVENT_NAME = QueuedAnalyticsEvent::TRANSACTION_EVENT_NAME;
    static constexpr int MAX_RETRY_COUNT = 2;
    static constexpr int SESSION_TIMEOUT_DURATION = 300;
    static constexpr int MAX_TRANSACTION_EVENTS_IN_QUEUE = 10;
    static constexpr int MAX_OLDEST_EVENTS_IN_QUEUE = 1;
    static constexpr int MAX_NEWEST_EVENTS_IN_QUEUE = 1;
    // The answer's body is not read; a larger one is not taken either.
    static constexpr std::size_t MAX_ANSWER_BYTES = std::size_t{64} << 10;

    // How a request is sent: HttpOperation::Send, unless a test or a
    // benchmark holds the requests itself.
    using RequestSender = std::function<std::shared_ptr<engine::HttpOperation>(engine::HttpRequest)>;

    struct Timeouts {
        int connectSeconds = 10;
        int totalSeconds = 30;
    };

    GooglePubSubAnalyticsPlatform(std::string endPointUrl, std::string apiKey,
                                  Halvorn::Time::IGameDateTime* gameDateTime,
                                  Halvorn::IRoutineManager* routineManager);
    ~GooglePubSubAnalyticsPlatform() override;

    bool isAvailable() const override { return analyticsId_ && !analyticsId_->empty(); }
    void Start(const std::string& analyticsId) override;
    void Stop() override;
    void Send(AnalyticsEvent& analyticsEvent) override;
    void SwitchAccount(const std::string& analyticsId) override;
    void OnApplicationPause() override;
    void OnApplicationResume() override;

    void SetTimeouts(Timeouts timeouts) { timeouts_ = timeouts; }
    void SetRequestSender(RequestSender sender) { send_ = std::move(sender); }
    // Where session ids and event ids come from: the system's entropy,
    // unless a test needs them fixed.
    void SetIdSource(std::function<std::string()> newId) { newId_ = std::move(newId); }

    const std::vector<std::shared_ptr<QueuedAnalyticsEvent>>& analyticsEventQueue() const { return queue_; }
    const std::optional<std::string>& analyticsId() const { return analyticsId_; }
    const std::optional<std::string>& sessionId() const { return sessionId_; }
    const std::optional<engine::DateTime>& lastPauseTime() const { return lastPauseTime_; }
    const std::string& endPointUrl() const { return endPointUrl_; }

    // Drops the entries that are not in flight and not worth keeping: all
    // but the oldest, the newest and the newest ten transactions. Linear.
    void PruneQueue();
    // The text the queue is stored as: a JSON array of the wire objects, oldest first.
    std::string SerializeQueue() const;

  private:
    void ReadPersistedQueue();
    void NewSession();
    void SendClientDevice();
    void Enqueue(Halvorn::MiniJSON::JsonObject wire);
    void StartPendingRoutines();
    engine::Routine SendingRoutine(std::shared_ptr<QueuedAnalyticsEvent> queued);
    void Remove(const QueuedAnalyticsEvent* queued);

    std::string endPointUrl_;
    std::string apiKey_;
    Halvorn::Time::IGameDateTime* gameDateTime_;
    Halvorn::IRoutineManager* routineManager_;
    std::vector<std::shared_ptr<QueuedAnalyticsEvent>> queue_;
    // Entries of the queue that no routine owns. While the new entry is the
    // only one, pruning can remove nothing and only it needs a routine, so a
    // queue that is all in flight costs nothing to walk.
    std::size_t idle_ = 0;
    std::optional<engine::DateTime> lastPauseTime_;
    std::optional<std::string> analyticsId_;
    std::optional<std::string> sessionId_;
    Timeouts timeouts_;
    RequestSender send_;
    std::function<std::string()> newId_;
    // Routines that outlive the platform find it gone.
    std::shared_ptr<GooglePubSubAnalyticsPlatform*> self_;
};
