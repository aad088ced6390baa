/*
 * Builds a uiInteraction event from three strings, stores each unchecked under its own parameter
 * key, and gives the caller ownership, so more parameters can be added before it is sent.
 */
#include "ui/analytics/UIAnalyticsEventFactory.h"

std::unique_ptr<AnalyticsEvent> UIAnalyticsEventFactory::CreateUIEvent(const std::string& uiName,
                                                                       const std::string& uiAction,
                                                                       const std::string& uiType) {
    auto event = std::make_unique<AnalyticsEvent>(AnalyticsEventName::uiInteraction);
    event->AddParam(AnalyticsEventParameter::UIName, uiName);
    event->AddParam(AnalyticsEventParameter::UIAction, uiAction);
    event->AddParam(AnalyticsEventParameter::UIType, uiType);
    return event;
}
