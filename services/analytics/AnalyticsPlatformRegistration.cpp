/*
 * Gives the shell's analytics platforms a factory that builds the queued collection platform from
 * the endpoint, key and timeouts in the settings. The platform keeps plain pointers to the clock
 * and the routine manager, so both must outlive it.
 */
#include "services/analytics/AnalyticsPlatformRegistration.h"

#include "services/analytics/GooglePubSubAnalyticsPlatform.h"
#include "shell/analytics/AnalyticsPlatforms.h"

void RegisterCollectionAnalyticsPlatform() {
    AnalyticsPlatforms::RegisterFactory([](const AnalyticsPlatformSettings& settings,
                                           Halvorn::Time::IGameDateTime& gameDateTime,
                                           Halvorn::IRoutineManager& routineManager) {
        auto platform = std::make_shared<GooglePubSubAnalyticsPlatform>(settings.endPointUrl, settings.apiKey,
                                                                        &gameDateTime, &routineManager);
        // Set before the platform is handed out, so no request runs with the default timeouts.
        platform->SetTimeouts({settings.connectTimeoutSeconds, settings.timeoutSeconds});
        return platform;
    });
}
