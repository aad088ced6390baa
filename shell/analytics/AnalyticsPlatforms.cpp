/*
 * Decides whether this build reports to a collection platform, and makes that platform through a
 * factory registered from outside. The factory sits in one process-wide slot, so it has to be
 * registered before platforms are requested. A request checks the constants and settings, then the
 * address, then the factory, and a failed check returns an empty list.
 */
#include "shell/analytics/AnalyticsPlatforms.h"

#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "shell/build/BuildSettings.h"
#include "shell/build/GameConstants.h"

namespace {

// The slot is built on first use, so registering works even while other globals are still being
// initialised.
AnalyticsPlatforms::Factory& RegisteredFactory() {
    static AnalyticsPlatforms::Factory factory;
    return factory;
}

}  // namespace

void AnalyticsPlatforms::RegisterFactory(Factory factory) {
    RegisteredFactory() = std::move(factory);
}

std::vector<std::shared_ptr<IAnalyticsPlatform>> AnalyticsPlatforms::GetAnalyticsPlatforms(
    const BuildSettings& settings, Halvorn::Time::IGameDateTime& gameDateTime,
    Halvorn::IRoutineManager& routineManager) {
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
    if (!GameConstants::ENABLE_ANALYTICS || settings.analyticsEndpoint.empty() ||
        settings.analyticsApiKey.empty())
        return platforms;
    if (const std::string refused = engine::HttpClient::CheckUrl(settings.analyticsEndpoint);
        !refused.empty()) {
        // The reason only: the address is a setting and stays out of the log.
        engine::Log::Warning("Analytics are off: the collection endpoint is refused (" + refused + ").",
                             "AnalyticsPlatforms");
        return platforms;
    }
    if (!RegisteredFactory())
        return platforms;
    // Filled by position: swapping the two time-outs would still compile.
    const AnalyticsPlatformSettings platformSettings{settings.analyticsEndpoint, settings.analyticsApiKey,
                                                     settings.analyticsConnectTimeoutSeconds,
                                                     settings.analyticsTimeoutSeconds};
    // A factory that returns null leaves the list empty, so callers get no null entry.
    if (auto platform = RegisteredFactory()(platformSettings, gameDateTime, routineManager))
        platforms.push_back(std::move(platform));
    return platforms;
}
