#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/analytics/IAnalyticsPlatform.h"

class BuildSettings;
namespace Halvorn {
class IRoutineManager;
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn

// What the collection platform is built over: the build's endpoint and key
// and the request time-outs.
struct AnalyticsPlatformSettings {
    std::string endPointUrl;
    std::string apiKey;
    int connectTimeoutSeconds = 10;
    int timeoutSeconds = 30;
};

// Makes the build's analytics platforms. The platform itself lives in a layer
// above the shell, so the app registers the factory that makes it.
class AnalyticsPlatforms {
  public:
    using Factory = std::function<std::shared_ptr<IAnalyticsPlatform>(
        const AnalyticsPlatformSettings&, Halvorn::Time::IGameDateTime&, Halvorn::IRoutineManager&)>;

    // Replaces the factory (an empty one removes it).
    static void RegisterFactory(Factory factory);

    // One platform over the build's endpoint and key, when analytics are on
    // in the build constants, both settings are given, the endpoint is an
    // address the HTTP client fetches, and a factory is registered; none
    // otherwise. The settings' values are never logged.
    static std::vector<std::shared_ptr<IAnalyticsPlatform>> GetAnalyticsPlatforms(
        const BuildSettings& settings, Halvorn::Time::IGameDateTime& gameDateTime,
        Halvorn::IRoutineManager& routineManager);
};
