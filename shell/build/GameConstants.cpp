/*
 * Forwards the analytics and attribution settings to BuildSettings::Current() on each call, so a
 * Reload shows up in the next call.
 */
#include "shell/build/GameConstants.h"

#include "shell/build/BuildSettings.h"

std::string GameConstants::GOOGLE_PUBSUB_ANALYTICS_END_POINT_URL() {
    return BuildSettings::Current().analyticsEndpoint;
}

std::string GameConstants::GOOGLE_PUBSUB_ANALYTICS_API_KEY() {
    return BuildSettings::Current().analyticsApiKey;
}

std::string GameConstants::ATTRIBUTION_APP_TOKEN() {
    return BuildSettings::Current().attributionAppToken;
}
