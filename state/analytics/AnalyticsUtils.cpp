/*
 * Builds the error event and sends it through whichever suite the process has, and converts times
 * to seconds. A connection error is first reduced to one message by reachability, then sent as its
 * member name like any other error text.
 */
#include "state/analytics/AnalyticsUtils.h"

#include "engine/device/Network.h"
#include "foundation/time/TimeUtils.h"
#include "state/analytics/AnalyticsEvent.h"

void AnalyticsUtils::SendErrorAnalyticsEvent(const std::string& analyticsErrorMessage) {
    AnalyticsEvent event(AnalyticsEventName::error);
    event.AddParam(AnalyticsEventParameter::errorMessage, analyticsErrorMessage);
    event.Send();
}

AnalyticsErrorMessage AnalyticsUtils::ConnectionErrorMessage(AnalyticsErrorMessage analyticsErrorMessage,
                                                             bool networkReachable) {
    return networkReachable ? analyticsErrorMessage : AnalyticsErrorMessage::NoNetworkConnection;
}

void AnalyticsUtils::SendConnectionErrorAnalyticsEvent(AnalyticsErrorMessage analyticsErrorMessage) {
    const AnalyticsErrorMessage message = ConnectionErrorMessage(
        analyticsErrorMessage, engine::Network::Reachability() != engine::NetworkReachability::NotReachable);
    SendErrorAnalyticsEvent(std::string(engine::EnumMemberName(message)));
}

double AnalyticsUtils::GetTimestamp(engine::DateTime now) {
    // Dividing by 1000.0 as a double keeps the milliseconds: 1500 becomes 1.5, where integer
    // division would give 1.
    return static_cast<double>(Halvorn::Time::TimeUtils::GetMillisecondsSinceEpoch(now)) / 1000.0;
}
