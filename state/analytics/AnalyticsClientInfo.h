#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Device.h"

// The device facts that analytics events report. Each is worked out on its
// first read and kept for the life of the process (a fact that reads as none
// is tried again at the next read); the client version is read each time.
// The rules behind them are exposed for tests.
class AnalyticsClientInfo {
  public:
    static constexpr float TABLET_SCREEN_SIZE_INCH = 6.0f;

    // "TV", "TABLET", "MOBILE_PHONE", "CONSOLE", "PC" or "UNKNOWN".
    static std::string deviceType();
    // "WINDOWS", "OSX", "IOS", "LINUX", "ANDROID", "FIREOS", "BLACKBERRY", "TVOS" or "UNKNOWN".
    static std::string operatingSystem();
    // The first run of digits and points in the system's description; none when there is none.
    static std::optional<std::string> operatingSystemVersion();
    // Only Android devices tell their maker; none elsewhere.
    static std::optional<std::string> manufacturer();
    // Whole hours east of UTC now, "+05", "+00", "-03".
    static std::string timezoneOffset();
    // System memory in megabytes.
    static std::string deviceRam();
    // "720 x 1280 @ 60Hz".
    static std::string deviceResolution();
    static std::string clientVersion();

    static std::string DeviceTypeFor(engine::RuntimePlatform platform, engine::DeviceType type,
                                     std::string_view deviceModel, int width, int height, float dpi);
    static bool IsTablet(std::string_view deviceModel, int width, int height, float dpi);
    static float ScreenSizeInchSquare(int width, int height, float dpi);
    static std::string OperatingSystemFor(engine::RuntimePlatform platform, std::string_view description,
                                          std::string_view deviceModel);
    static std::optional<std::string> OperatingSystemVersionOf(std::string_view description);
    // The "{0}{1:D2}" form of an offset in ticks, the fraction of an hour dropped.
    static std::string FormatTimezoneOffset(std::int64_t offsetTicks);
    // The local offset now, read from the system (not cached).
    static std::string ReadTimezoneOffset();

    // Forgets the kept facts (tests that change the time zone).
    static void ResetCache();
};
