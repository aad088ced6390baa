#pragma once

#include <memory>
#include <string>

#include "state/analytics/AnalyticsEvent.h"

// The uiInteraction event: which control, what the player did with it and on which screen.
class UIAnalyticsEventFactory {
  public:
    static std::unique_ptr<AnalyticsEvent> CreateUIEvent(const std::string& uiName,
                                                         const std::string& uiAction,
                                                         const std::string& uiType);
};
