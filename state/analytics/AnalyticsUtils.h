#pragma once

#include <string>

#include "engine/time/DateTime.h"
#include "state/analytics/AnalyticsErrorMessage.h"

// Small helpers of the analytics events: the error event and the timestamp.
class AnalyticsUtils {
  public:
    // Sends the event error with errorMessage set to the text, through the
    // suite of this process (nothing happens before start-up has built one).
    static void SendErrorAnalyticsEvent(const std::string& analyticsErrorMessage);
    // The message becomes NoNetworkConnection when the device has no network;
    // then the error event with the member name.
    static void SendConnectionErrorAnalyticsEvent(AnalyticsErrorMessage analyticsErrorMessage);
    // The message the connection error reports, given whether the network is reachable.
    static AnalyticsErrorMessage ConnectionErrorMessage(AnalyticsErrorMessage analyticsErrorMessage,
                                                        bool networkReachable);
    // Seconds since 1970-01-01 00:00:00 UTC, to the millisecond.
    static double GetTimestamp(engine::DateTime now);
};
