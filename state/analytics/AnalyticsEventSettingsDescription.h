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
};
