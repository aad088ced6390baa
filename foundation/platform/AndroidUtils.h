#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"

// Queries to the phone's Java runtime: the current activity, the device and
// advertising ids, the system level and the app's settings page. There is no
// such runtime on this platform, so every query answers none: no activity,
// no ids, level 0, and opening the settings does nothing. Device ids are
// personal data and are never collected here.
class AndroidUtils {
  public:
    static engine::Object* GetCurrentActivity();
    // The cached id, or none when nothing could be obtained.
    static std::optional<std::string> GetAndroidId();
    // None when ad tracking is limited or nothing could be obtained.
    static std::optional<std::string> GetAdvertisingId();
    static int GetSDKLevel();
    static void OpenAppSettings();
};
