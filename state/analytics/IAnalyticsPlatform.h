#pragma once

#include <string>

class AnalyticsEvent;

// A destination of analytics events. The suite calls every platform in turn;
// a platform keeps its own failures to itself.
class IAnalyticsPlatform {
  public:
    virtual ~IAnalyticsPlatform() = default;

    virtual bool isAvailable() const = 0;
    virtual void Start(const std::string& analyticsId) = 0;
    virtual void Stop() = 0;
    virtual void Send(AnalyticsEvent& analyticsEvent) = 0;
    virtual void SwitchAccount(const std::string& userId) = 0;
    virtual void OnApplicationPause() = 0;
    virtual void OnApplicationResume() = 0;
};
