/*
 * Wraps one event's wire object and derives from it the name, the UUID, the transaction mark and
 * the JSON text.
 */
#include "services/analytics/QueuedAnalyticsEvent.h"

#include "foundation/json/Json.h"
#include "services/analytics/GooglePubSubAnalyticsEventParameter.h"

using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

QueuedAnalyticsEvent::QueuedAnalyticsEvent(JsonObject eventParams) : wire_(std::move(eventParams)) {
    // Reads wire_, which the initializer list has already filled. A name that is absent or not a
    // string compares unequal, so such an entry is no transaction.
    isTransaction_ = eventName() == TRANSACTION_EVENT_NAME;
}

const std::string& QueuedAnalyticsEvent::text() const {
    // The kept text is not refreshed, so it holds only while wire_ stays unchanged.
    if (!text_)
        text_ = Halvorn::MiniJSON::Json::Serialize(wire_);
    return *text_;
}

std::optional<std::string> QueuedAnalyticsEvent::StringEntry(std::string_view key) const {
    const JsonValue* value = eventParams().Find(key);
    if (!value || !value->IsString())
        return std::nullopt;
    return value->AsString();
}

std::optional<std::string> QueuedAnalyticsEvent::eventName() const {
    return StringEntry(engine::EnumMemberName(GooglePubSubAnalyticsEventParameter::eventName));
}

std::optional<std::string> QueuedAnalyticsEvent::eventUUID() const {
    return StringEntry(engine::EnumMemberName(GooglePubSubAnalyticsEventParameter::eventUUID));
}
