#pragma once

#include <memory>
#include <vector>

#include "state/analytics/AnalyticsEventDescription.h"
#include "state/items/ItemComponentDescription.h"

// Analytics events that an item description names; costs paid in the item
// read them to describe a lack of that resource. Data only: it creates no
// live component.
class AnalyticsComponentDescription : public ItemComponentDescription {
  public:
    std::vector<std::shared_ptr<AnalyticsEventDescription>> analyticsEvents;

    // The first entry with that name, or null.
    std::shared_ptr<AnalyticsEventDescription> GetAnalyticsEvent(AnalyticsEventName eventName) const {
        for (const auto& event : analyticsEvents) {
            if (event && event->name == eventName)
                return event;
        }
        return nullptr;
    }
};
