#pragma once

class AnalyticsEvent;

// What an ad network knows about one shown ad, able to add itself to an analytics event.
class IImpressionData {
  public:
    virtual ~IImpressionData() = default;
    virtual void AddToAnalyticsEvent(AnalyticsEvent& analyticsEvent) const = 0;
};
