/*
 * Turns events into JSON objects and posts them one per request from coroutines, keeping each in a
 * queue until an attempt ends without an error. Start sets the analytics id, without which
 * sending, switching, pausing and resuming do nothing. An entry is shared by the queue and its
 * routine: isSending and inQueue tell each side what the other has done, and idle_ counts the
 * queued entries that no routine is sending. A pause stores the pruned queue, and an account
 * switch discards it.
 */
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"

#include "engine/device/Device.h"
#include "engine/random/Entropy.h"
#include "foundation/json/Json.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/time/IGameDateTime.h"
#include "services/analytics/GooglePubSubAnalyticsEventParameter.h"
#include "state/analytics/AnalyticsClientInfo.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/analytics/AnalyticsUtils.h"

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

namespace {

// The wire key is the member's own name, so renaming a member changes what the endpoint receives.
std::string Key(GooglePubSubAnalyticsEventParameter parameter) {
    return std::string(engine::EnumMemberName(parameter));
}

// A connection that failed or an error status: worth a second attempt.
bool IsFailedAttempt(const engine::HttpResponse& response) {
    return response.networkError || response.httpError;
}

}  // namespace

GooglePubSubAnalyticsPlatform::GooglePubSubAnalyticsPlatform(std::string endPointUrl, std::string apiKey,
                                                             Halvorn::Time::IGameDateTime* gameDateTime,
                                                             Halvorn::IRoutineManager* routineManager)
    : endPointUrl_(std::move(endPointUrl)),
      apiKey_(std::move(apiKey)),
      gameDateTime_(gameDateTime),
      routineManager_(routineManager),
      send_([](engine::HttpRequest request) { return engine::HttpOperation::Send(std::move(request)); }),
      newId_(&engine::Entropy::NewGuid),
      self_(std::make_shared<GooglePubSubAnalyticsPlatform*>(this)) {}

GooglePubSubAnalyticsPlatform::~GooglePubSubAnalyticsPlatform() = default;

// The order matters: Send drops events without an id, and the device event needs the new session.
// Stored entries are read first so that they stay older than it, and its Enqueue starts them as
// well. With three stored ordinary events idle_ reaches 4, pruning keeps the oldest and the device
// event, and two routines start.
void GooglePubSubAnalyticsPlatform::Start(const std::string& analyticsId) {
    analyticsId_ = analyticsId;
    ReadPersistedQueue();
    NewSession();
    SendClientDevice();
}

void GooglePubSubAnalyticsPlatform::ReadPersistedQueue() {
    const std::optional<std::string> text = Prefs::GetString(PrefName::GooglePubSubAnalyticsEventQueue);
    if (!text)
        return;
    // Text that does not parse (too deep included) reads as null: not a list,
    // so it is left as it is and replaced at the next pause.
    JsonValue stored = Json::Deserialize(*text);
    if (!stored.IsArray())
        return;
    for (JsonValue& element : stored.AsArray()) {
        if (element.IsNull())
            continue;
        if (!element.IsObject()) {
            // Damaged: what came before it stays queued, the stored text goes.
            Prefs::DeletePref(PrefName::GooglePubSubAnalyticsEventQueue);
            return;
        }
        queue_.push_back(std::make_shared<QueuedAnalyticsEvent>(std::move(element.AsObject())));
        // Read entries have no routine yet; they wait for the next Enqueue.
        ++idle_;
    }
}

void GooglePubSubAnalyticsPlatform::NewSession() {
    sessionId_ = newId_();
}

void GooglePubSubAnalyticsPlatform::SendClientDevice() {
    using P = AnalyticsEventParameter;
    AnalyticsEvent event(AnalyticsEventName::clientDevice);
    event.AddParam(P::clientVersion, AnalyticsClientInfo::clientVersion());
    event.AddParam(P::deviceModel, engine::Device::DeviceModel());
    event.AddParam(P::deviceType, AnalyticsClientInfo::deviceType());
    const std::optional<std::string> version = AnalyticsClientInfo::operatingSystemVersion();
    // An unknown system version is sent as an explicit null, whereas an unknown manufacturer below
    // leaves its key out.
    event.AddParam(P::operatingSystemVersion, version ? AnalyticsValue(*version) : AnalyticsValue());
    event.AddParam(P::deviceRAM, AnalyticsClientInfo::deviceRam());
    event.AddParam(P::deviceResolution, AnalyticsClientInfo::deviceResolution());
    event.AddParam(P::timezoneOffset, AnalyticsClientInfo::timezoneOffset());
    event.AddParam(P::userLanguage, std::string(engine::SystemLanguageName(engine::Device::Language())));
    if (const std::optional<std::string> manufacturer = AnalyticsClientInfo::manufacturer())
        event.AddParam(P::manufacturer, *manufacturer);
    Send(event);
}

// Without the id, later events are dropped. The queue is left alone, and routines already running
// carry on to their end.
void GooglePubSubAnalyticsPlatform::Stop() {
    analyticsId_.reset();
    sessionId_.reset();
    lastPauseTime_.reset();
}

void GooglePubSubAnalyticsPlatform::Send(AnalyticsEvent& analyticsEvent) {
    if (!analyticsId_)
        return;
    JsonObject wire = analyticsEvent.eventParams();
    wire.Set(Key(GooglePubSubAnalyticsEventParameter::eventTimestamp),
             JsonValue(AnalyticsUtils::GetTimestamp(gameDateTime_->NowUtc())));
    wire.Set(Key(GooglePubSubAnalyticsEventParameter::userID), JsonValue(*analyticsId_));
    wire.Set(Key(GooglePubSubAnalyticsEventParameter::sessionID),
             sessionId_ ? JsonValue(*sessionId_) : JsonValue());
    wire.Set(Key(GooglePubSubAnalyticsEventParameter::eventName),
             JsonValue(engine::EnumMemberName(analyticsEvent.eventName)));
    // Drawn once, when the event is queued, so a retry or a later resend from the stored queue
    // carries the same id.
    wire.Set(Key(GooglePubSubAnalyticsEventParameter::eventUUID), JsonValue(newId_()));
    wire.Set(std::string(engine::EnumMemberName(AnalyticsEventParameter::operatingSystem)),
             JsonValue(AnalyticsClientInfo::operatingSystem()));
    Enqueue(std::move(wire));
}

void GooglePubSubAnalyticsPlatform::Enqueue(JsonObject wire) {
    queue_.push_back(std::make_shared<QueuedAnalyticsEvent>(std::move(wire)));
    ++idle_;
    if (idle_ > 1)
        PruneQueue();
    StartPendingRoutines();
}

void GooglePubSubAnalyticsPlatform::PruneQueue() {
    const std::size_t count = queue_.size();
    if (count == 0)
        return;
    // Walked from the newest entry to the oldest. The newest is judged first
    // and always kept, so no later entry becomes the newest; nothing before
    // an entry is removed yet when it is judged, so the oldest is position 0.
    std::vector<char> keep(count, 1);
    int newerTransactions = 0;  // transactions still in the queue after the entry judged
    // In-flight entries and the newest one also use up the ten transaction places. With 13 idle
    // transactions, positions 12 down to 3 fill them, 2 and 1 are dropped, and 0 stays as the
    // oldest, which leaves 11.
    for (std::size_t i = count; i-- > 0;) {
        const QueuedAnalyticsEvent& entry = *queue_[i];
        const bool oldestOrNewest = i < MAX_OLDEST_EVENTS_IN_QUEUE || i + MAX_NEWEST_EVENTS_IN_QUEUE >= count;
        bool kept = entry.isSending || oldestOrNewest;
        if (!kept && entry.isTransaction())
            kept = newerTransactions + 1 <= MAX_TRANSACTION_EVENTS_IN_QUEUE;
        keep[i] = kept;
        if (kept && entry.isTransaction())
            ++newerTransactions;
    }
    // The second pass closes the gaps in place, keeps the order and counts idle_ afresh. A dropped
    // entry is never in flight, because the first pass keeps those.
    std::size_t write = 0;
    idle_ = 0;
    for (std::size_t read = 0; read < count; ++read) {
        if (!keep[read]) {
            queue_[read]->inQueue = false;
            continue;
        }
        idle_ += queue_[read]->isSending ? 0 : 1;
        if (write != read)
            queue_[write] = std::move(queue_[read]);
        ++write;
    }
    queue_.resize(write);
}

void GooglePubSubAnalyticsPlatform::StartPendingRoutines() {
    if (idle_ == 0)
        return;
    // The usual case: the event just added is the only idle one. If the idle entry is an older one
    // whose attempts failed, the loop below has to find it.
    if (idle_ == 1 && !queue_.back()->isSending) {
        routineManager_->StartRoutine(SendingRoutine(queue_.back()));
        return;
    }
    // Index-based: a routine's first step runs at once and could touch the queue.
    for (std::size_t i = 0; i < queue_.size() && idle_ > 0; ++i) {
        if (!queue_[i]->isSending)
            routineManager_->StartRoutine(SendingRoutine(queue_[i]));
    }
}

// The shared pointer keeps the entry alive even after it has left the queue. Members are used up
// to the first wait, and after each wait only once the token shows that the platform still exists.
engine::Routine GooglePubSubAnalyticsPlatform::SendingRoutine(std::shared_ptr<QueuedAnalyticsEvent> queued) {
    const std::weak_ptr<GooglePubSubAnalyticsPlatform*> alive = self_;
    // Set before the first wait, so that pruning keeps the entry and StartPendingRoutines does not
    // start it a second time.
    queued->isSending = true;
    --idle_;
    engine::HttpRequest request;
    request.url = endPointUrl_;
    request.method = engine::HttpRequest::Method::Post;
    request.body = queued->text();  // encoded once, for every attempt
    request.contentType = "application/json";
    request.headers.emplace_back("x-api-key", apiKey_);
    request.followRedirects = false;
    request.connectTimeoutSeconds = timeouts_.connectSeconds;
    request.timeoutSeconds = timeouts_.totalSeconds;
    request.maxBytes = MAX_ANSWER_BYTES;
    bool delivered = false;
    // A failed first attempt is followed at once by a second. If both fail, the entry stays queued
    // and goes out again with the next event that is enqueued.
    for (int attempt = 1; attempt <= MAX_RETRY_COUNT && !delivered; ++attempt) {
        const std::shared_ptr<engine::HttpOperation> operation = send_(request);
        // The wait borrows the operation, which this frame keeps alive.
        const engine::HttpOperation* waitingFor = operation.get();
        co_yield engine::WaitUntil([waitingFor] { return waitingFor->isDone(); });
        if (alive.expired())
            co_return;
        // Anything but a failed connection or an error status ends the event:
        // delivered, or answered with something that could not be taken.
        delivered = !IsFailedAttempt(operation->response());
    }
    queued->isSending = false;
    if (delivered)
        Remove(queued.get());
    else if (queued->inQueue)
        ++idle_;
}

// Leaves idle_ as it is: the entry was taken out of that count when its routine started.
void GooglePubSubAnalyticsPlatform::Remove(const QueuedAnalyticsEvent* queued) {
    // By identity: after an account switch emptied the queue it is simply gone.
    if (!queued->inQueue)
        return;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->get() == queued) {
            (*it)->inQueue = false;
            queue_.erase(it);
            return;
        }
    }
}

void GooglePubSubAnalyticsPlatform::SwitchAccount(const std::string& analyticsId) {
    if (!analyticsId_)
        return;
    analyticsId_ = analyticsId;
    NewSession();
    // Routines may still hold these entries. The cleared flag makes them finish without searching
    // the queue or changing idle_.
    for (const auto& queued : queue_) queued->inQueue = false;
    queue_.clear();
    idle_ = 0;
    // Otherwise the next Start would read back events of the previous account.
    Prefs::DeletePref(PrefName::GooglePubSubAnalyticsEventQueue);
}

std::string GooglePubSubAnalyticsPlatform::SerializeQueue() const {
    // Two brackets plus one place per entry for the commas: three entries reserve 5 and use 4. An
    // empty queue gives a plain pair of brackets.
    std::size_t size = 2 + queue_.size();
    for (const auto& queued : queue_) size += queued->text().size();
    std::string text;
    text.reserve(size);
    text += '[';
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (i > 0)
            text += ',';
        text += queue_[i]->text();
    }
    text += ']';
    return text;
}

void GooglePubSubAnalyticsPlatform::OnApplicationPause() {
    if (!analyticsId_)
        return;
    lastPauseTime_ = gameDateTime_->NowUtc();
    // Pruned first so that the stored text stays short. Entries in flight are written too, because
    // they remain queued until their request succeeds.
    PruneQueue();
    Prefs::SetString(PrefName::GooglePubSubAnalyticsEventQueue, SerializeQueue());
}

void GooglePubSubAnalyticsPlatform::OnApplicationResume() {
    if (!analyticsId_ || !lastPauseTime_)
        return;
    // A pause of exactly 300 seconds already opens a new session, while 299 keeps the old one. The
    // pause time is then cleared, so a second resume without a pause changes nothing.
    if (gameDateTime_->NowUtc().Subtract(*lastPauseTime_).TotalSeconds() >= SESSION_TIMEOUT_DURATION)
        NewSession();
    lastPauseTime_.reset();
}
