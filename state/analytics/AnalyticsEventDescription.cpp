/*
 * Applies one balance data entry to an event: matching it by name and parameter text, deciding
 * whether it may pass, and filling in configured values.
 */
#include "state/analytics/AnalyticsEventDescription.h"

#include "state/analytics/AnalyticsEvent.h"

bool AnalyticsEventDescription::IsMatching(const AnalyticsEvent& analyticsEvent) const {
    if (analyticsEvent.eventName != name)
        return false;
    // An entry without parameters matches on the name alone.
    for (const auto& configured : parameters) {
        if (!configured)
            continue;
        const AnalyticsValue* value = analyticsEvent.GetParam(configured->parameter);
        if (value && !value->IsNull()) {
            if (value->Text() != configured->value)
                return false;
        } else if (!configured->value.empty()) {
            return false;
        }
    }
    return true;
}

bool AnalyticsEventDescription::IsAnalyticsEventEnabled(IRequirementContext* requirementContext) const {
    if (isDisabled)
        return false;
    return !requirementContext || !requirements || requirements->IsSatisfied(*requirementContext);
}

void AnalyticsEventDescription::Populate(AnalyticsEvent& analyticsEvent, bool overrideParameters) const {
    for (const auto& configured : parameters) {
        // A key that holds null counts as present here, so without overrideParameters it stays
        // null, although IsMatching treats null like a missing value.
        if (configured && (overrideParameters || !analyticsEvent.ContainsParam(configured->parameter)))
            analyticsEvent.AddParam(configured->parameter, configured->value);
    }
}
