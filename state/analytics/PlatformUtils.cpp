#include "state/analytics/PlatformUtils.h"

std::string PlatformUtils::AppPageUrl() {
    return std::string(ANDROID_APP_BASE_URL) + std::string(ANDROID_PACKAGE_ID);
}

void PlatformUtils::OpenAppPage() {
    // Inert: the store page exists only on the phones.
}
