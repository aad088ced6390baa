/*
 * Keeps an event's parameters in a flat list that is searched from the front, and passes the event
 * to a suite. The methods here write through AddParam, which holds one entry per key;
 * ConvertParams counts on that when it adds each key as unique. Set the parameters before the
 * first eventParams() call, because that call fixes the wire map.
 */
#include "state/analytics/AnalyticsEvent.h"

#include "foundation/util/Exceptions.h"
#include "state/analytics/AnalyticsSuite.h"

using Halvorn::MiniJSON::JsonObject;

AnalyticsEvent::AnalyticsEvent(AnalyticsEventName eventName) : eventName(eventName) {}

// The converted map is not copied either, so the new event converts its own list even if the
// source was already read.
AnalyticsEvent::AnalyticsEvent(const AnalyticsEvent& analyticsEvent, AnalyticsEventName newName)
    : eventName(newName), _eventParams(analyticsEvent._eventParams) {}

void AnalyticsEvent::AddParam(AnalyticsEventParameter key, AnalyticsValue content) {
    for (auto& [parameter, value] : _eventParams) {
        if (parameter == key) {
            value = std::move(content);
            return;
        }
    }
    _eventParams.emplace_back(key, std::move(content));
}

// The pointer leads into the vector, so an AddParam that appends a new key can invalidate it.
const AnalyticsValue* AnalyticsEvent::GetParam(AnalyticsEventParameter key) const {
    for (const auto& [parameter, value] : _eventParams) {
        if (parameter == key)
            return &value;
    }
    return nullptr;
}

void AnalyticsEvent::IncrementParam(AnalyticsEventParameter key, int addInt) {
    std::int32_t current = 0;
    if (const AnalyticsValue* value = GetParam(key)) {
        const std::int32_t* number = value->TryGet<std::int32_t>();
        if (!number)
            throw Halvorn::InvalidCastException();
        current = *number;
    }
    // Adding as unsigned makes an overflow wrap instead of being undefined: 2147483647 plus 1
    // gives -2147483648.
    AddParam(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(current) +
                                            static_cast<std::uint32_t>(addInt)));
}

void AnalyticsEvent::CopyParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& analyticsEvent) {
    const AnalyticsValue* value = analyticsEvent.GetParam(key);
    // AddParam receives its own copy of the value, so no pointer into the other event's list is
    // kept.
    AddParam(key, value ? *value : AnalyticsValue());
}

void AnalyticsEvent::CopyNullCheckedParamFrom(AnalyticsEventParameter key,
                                              const AnalyticsEvent& analyticsEvent) {
    const AnalyticsValue* value = analyticsEvent.GetParam(key);
    if (value && !value->IsNull())
        AddParam(key, *value);
}

void AnalyticsEvent::IncrementParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& analyticsEvent) {
    const AnalyticsValue* value = analyticsEvent.GetParam(key);
    // A missing or null source value leaves this event untouched; the key is not even created with
    // 0.
    if (!value || value->IsNull())
        return;
    const std::int32_t* number = value->TryGet<std::int32_t>();
    if (!number)
        throw Halvorn::InvalidCastException();
    IncrementParam(key, *number);
}

const JsonObject& AnalyticsEvent::eventParams() {
    if (!convertedEventParams_)
        convertedEventParams_ = ConvertParams();
    return *convertedEventParams_;
}

JsonObject AnalyticsEvent::ConvertParams() const {
    JsonObject converted;
    converted.reserve(_eventParams.size());
    for (const auto& [parameter, value] : _eventParams)
        converted.AddUnique(std::string(engine::EnumMemberName(parameter)), value.ToWire());
    return converted;
}

void AnalyticsEvent::Send() {
    // The event's own suite takes precedence, and the process suite is looked up only when none
    // was set.
    if (AnalyticsSuite* suite = analyticsSuite_ ? analyticsSuite_ : AnalyticsSuite::ProcessSuite())
        suite->Send(*this);
}
