/*
 * Returns fixed empty answers without touching any state, so calls may come in any order and
 * repeat freely.
 */
#include "foundation/platform/AndroidUtils.h"

engine::Object* AndroidUtils::GetCurrentActivity() {
    return nullptr;
}

std::optional<std::string> AndroidUtils::GetAndroidId() {
    return std::nullopt;
}

std::optional<std::string> AndroidUtils::GetAdvertisingId() {
    return std::nullopt;
}

int AndroidUtils::GetSDKLevel() {
    return 0;
}

void AndroidUtils::OpenAppSettings() {}
