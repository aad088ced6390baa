#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The build's secrets and addresses, read once at start instead of being
// compiled in: the analytics collection endpoint and its API key, the
// attribution app token, and the game server's address and API key. Each comes from an environment variable,
// else from the settings file "settings" in the data folder, else it is empty (and the service that needs it
// is not created). The values are never logged. One developer switch sits beside them: the debug menu.
//
// The settings file holds one "name = value" line per setting; blank lines and
// lines starting with '#' are ignored.
class BuildSettings {
  public:
    static constexpr std::string_view FileName = "settings";

    struct Setting {
        // Name in the settings file.
        std::string_view name;
        // Environment variable that overrides the file.
        std::string_view variable;
    };
    static constexpr Setting AnalyticsEndpoint{"analytics_endpoint", "OSTREL_ANALYTICS_ENDPOINT"};
    static constexpr Setting AnalyticsApiKey{"analytics_api_key", "OSTREL_ANALYTICS_API_KEY"};
    static constexpr Setting AttributionAppToken{"attribution_app_token", "OSTREL_ATTRIBUTION_APP_TOKEN"};
    // The game server the web-service requests go to ("https://host/path/",
    // endpoints are appended directly) and its key.
    static constexpr Setting WebServiceUrl{"web_service_url", "OSTREL_WEB_SERVICE_URL"};
    static constexpr Setting WebServiceApiKey{"web_service_api_key", "OSTREL_WEB_SERVICE_API_KEY"};
    // Limits of one analytics request, in whole seconds: making the
    // connection, and the whole request. A missing or unusable value keeps
    // the default.
    static constexpr Setting AnalyticsConnectTimeout{"analytics_connect_timeout",
                                                     "OSTREL_ANALYTICS_CONNECT_TIMEOUT"};
    static constexpr Setting AnalyticsTimeout{"analytics_timeout", "OSTREL_ANALYTICS_TIMEOUT"};
    // The developer's debug menu and debug service: "1" (or "true") turns them on.
    static constexpr Setting DebugMenu{"debug_menu", "OSTREL_DEBUG_MENU"};
    static constexpr int DefaultAnalyticsConnectTimeoutSeconds = 10;
    static constexpr int DefaultAnalyticsTimeoutSeconds = 30;

    std::string analyticsEndpoint;
    std::string analyticsApiKey;
    std::string attributionAppToken;
    std::string webServiceUrl;
    std::string webServiceApiKey;
    int analyticsConnectTimeoutSeconds = DefaultAnalyticsConnectTimeoutSeconds;
    int analyticsTimeoutSeconds = DefaultAnalyticsTimeoutSeconds;
    bool debugMenu = false;

    using Environment = std::function<std::optional<std::string>(std::string_view variable)>;

    // Reads the settings from `file` (missing: nothing from it) and `environment`.
    static BuildSettings Read(const std::filesystem::path& file, const Environment& environment);
    // The process's environment.
    static std::optional<std::string> ProcessEnvironment(std::string_view variable);

    // The settings of this run: read from the data folder and the process's
    // environment on first use.
    static const BuildSettings& Current();
    // Reads them again (after the data folder was set, or in tests).
    static void Reload();
};
