#pragma once

#include <memory>
#include <vector>

#include "foundation/descriptions/Description.h"
#include "state/analytics/AnalyticsEventDescription.h"

// The balance data's switches for analytics events (one exists); the
// analytics suite checks each event against it.
class AnalyticsEventSettingsDescription : public Halvorn::Descriptions::Description {
  public:
    std::vector<std::shared_ptr<AnalyticsEventDescription>> analyticsEvents;

    // The first entry that matches the event decides; with none the event passes.
    bool IsAnalyticsEventEnabled(const AnalyticsEvent& analyticsEvent,
                                 IRequirementContext* requirementContext) const {
        for (const auto& entry : analyticsEvents) {
            if (entry && entry->IsMatching(analyticsEvent))
                return entry->IsAnalyticsEventEnabled(requirementContext);
        }
        return true;
    }
};
