/*
 * Works out the device facts for analytics in two layers. Static rule functions turn plain inputs
 * such as platform, model and screen size into the reported text, and the argument-free readers
 * feed them the live device values. Those readers go through Cached, which keeps the results in
 * one array behind a mutex, indexed by Fact; the client version bypasses it. The zone offset is
 * therefore the one at the first read, even if the clocks change later, until ResetCache is
 * called.
 */
#include "state/analytics/AnalyticsClientInfo.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <regex>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/time/DateTime.h"
#include "engine/time/LocalTimeZone.h"
#include "engine/time/TimeSpan.h"

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // Passing a negative char to toupper is undefined, hence the unsigned char parameter for bytes
    // above 127.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of failing.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The values index the cache array and kCount sizes it, so a new fact goes before kCount.
enum Fact {
    kDeviceType,
    kOperatingSystem,
    kOperatingSystemVersion,
    kManufacturer,
    kTimezone,
    kRam,
    kResolution,
    kCount
};

std::mutex cacheMutex;
std::optional<std::string> cache[kCount];

// The kept fact, worked out when it is not kept yet (or read as none last time).
std::optional<std::string> Cached(Fact fact, const std::function<std::optional<std::string>()>& compute) {
    {
        // The lock covers only the lookup and is released before the fact is computed.
        std::lock_guard lock(cacheMutex);
        if (cache[fact])
            return cache[fact];
    }
    // Runs unlocked, so a slow device query does not hold up readers of other facts. Two threads
    // may both compute the same fact; each returns its own value and the later store stays.
    std::optional<std::string> value = compute();
    std::lock_guard lock(cacheMutex);
    // Storing none leaves the slot empty, which is why such a fact is computed again at the next
    // read.
    cache[fact] = value;
    return value;
}

}  // namespace

float AnalyticsClientInfo::ScreenSizeInchSquare(int width, int height, float dpi) {
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return w * w + h * h;
}

bool AnalyticsClientInfo::IsTablet(std::string_view deviceModel, int width, int height, float dpi) {
    // The model name outranks the measured size: an iPhone stays a phone and an iPad a tablet at
    // any resolution or dpi.
    if (StartsWith(deviceModel, "iPhone"))
        return false;
    if (StartsWith(deviceModel, "iPad"))
        return true;
    // Both sides are squared, so the limit is 6 x 6 = 36, and a screen of exactly 6 inches counts
    // as a tablet.
    return ScreenSizeInchSquare(width, height, dpi) >= TABLET_SCREEN_SIZE_INCH * TABLET_SCREEN_SIZE_INCH;
}

std::string AnalyticsClientInfo::DeviceTypeFor(engine::RuntimePlatform platform, engine::DeviceType type,
                                               std::string_view deviceModel, int width, int height,
                                               float dpi) {
    // Comes before the switch because a TV box may carry another device type, such as Handheld.
    if (platform == engine::RuntimePlatform::TvOS)
        return "TV";
    switch (type) {
        case engine::DeviceType::Handheld:
            return IsTablet(deviceModel, width, height, dpi) ? "TABLET" : "MOBILE_PHONE";
        case engine::DeviceType::Console:
            return "CONSOLE";
        case engine::DeviceType::Desktop:
            return "PC";
        default:
            return "UNKNOWN";
    }
}

// The first match wins, so the order of the tests matters: a description naming both Linux and
// Android gives LINUX.
std::string AnalyticsClientInfo::OperatingSystemFor(engine::RuntimePlatform platform,
                                                    std::string_view description,
                                                    std::string_view deviceModel) {
    if (platform == engine::RuntimePlatform::TvOS)
        return "TVOS";
    const std::string os = Upper(description);
    if (Contains(os, "WINDOWS"))
        return "WINDOWS";
    // "Mac OS X" has a space and so does not contain "OSX"; the MAC test catches it.
    if (Contains(os, "OSX") || Contains(os, "MAC"))
        return "OSX";
    // "IPADOS" does not contain "IOS", so iPads need the test of their own.
    if (Contains(os, "IOS") || Contains(os, "IPHONE") || Contains(os, "IPAD"))
        return "IOS";
    if (Contains(os, "LINUX"))
        return "LINUX";
    if (Contains(os, "ANDROID"))
        return Contains(Upper(deviceModel), "AMAZON") ? "FIREOS" : "ANDROID";
    if (Contains(os, "BLACKBERRY"))
        return "BLACKBERRY";
    return "UNKNOWN";
}

std::optional<std::string> AnalyticsClientInfo::OperatingSystemVersionOf(std::string_view description) {
    try {
        // Built once, inside the try, so that a failing construction also reads as no version.
        // Within the brackets the bar is an ordinary character and counts as part of a run.
        static const std::regex version(R"([\d|\.]+)");
        std::match_results<std::string_view::const_iterator> match;
        if (std::regex_search(description.begin(), description.end(), match, version))
            return match.str();
    } catch (const std::exception&) {
        // A failing lookup reads as no version.
    }
    return std::nullopt;
}

std::string AnalyticsClientInfo::FormatTimezoneOffset(std::int64_t offsetTicks) {
    // Division drops the part-hour on both sides of zero: -210 minutes gives -3, not -4.
    const std::int64_t hours = offsetTicks / engine::TimeSpan::TicksPerHour;  // toward zero
    const std::int64_t magnitude = hours < 0 ? -hours : hours;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    // The sign comes from the whole hours, not from the ticks, so -30 minutes gives 0 hours and
    // "+00".
    return (hours < 0 ? "-" : "+") + digits;
}

std::string AnalyticsClientInfo::ReadTimezoneOffset() {
    try {
        return FormatTimezoneOffset(
            engine::LocalTimeZone::OffsetForUtcTicks(engine::DateTime::UtcNow().Ticks()));
    } catch (const std::exception&) {
        // A zone lookup that throws is reported as UTC, "+00".
        return FormatTimezoneOffset(0);
    }
}

std::string AnalyticsClientInfo::deviceType() {
    // Dereferencing is sound because this computation always yields a text; the readers that may
    // find none return the optional itself.
    return *Cached(kDeviceType, [] {
        return DeviceTypeFor(engine::Device::Platform(), engine::Device::Type(),
                             engine::Device::DeviceModel(), engine::Screen::Width(), engine::Screen::Height(),
                             engine::Screen::Dpi());
    });
}

std::string AnalyticsClientInfo::operatingSystem() {
    return *Cached(kOperatingSystem, [] {
        return OperatingSystemFor(engine::Device::Platform(), engine::Device::OperatingSystem(),
                                  engine::Device::DeviceModel());
    });
}

std::optional<std::string> AnalyticsClientInfo::operatingSystemVersion() {
    return Cached(kOperatingSystemVersion,
                  [] { return OperatingSystemVersionOf(engine::Device::OperatingSystem()); });
}

std::optional<std::string> AnalyticsClientInfo::manufacturer() {
    // Read from the Android runtime's build facts, which no other platform has.
    return Cached(kManufacturer, [] { return std::optional<std::string>(); });
}

std::string AnalyticsClientInfo::timezoneOffset() {
    return *Cached(kTimezone, [] { return ReadTimezoneOffset(); });
}

std::string AnalyticsClientInfo::deviceRam() {
    return *Cached(kRam, [] { return std::to_string(engine::Device::SystemMemoryMB()); });
}

std::string AnalyticsClientInfo::deviceResolution() {
    return *Cached(kResolution, [] {
        return std::to_string(engine::Screen::Width()) + " x " + std::to_string(engine::Screen::Height()) +
               " @ " + std::to_string(engine::Screen::RefreshRate()) + "Hz";
    });
}

std::string AnalyticsClientInfo::clientVersion() {
    return engine::Application::version();
}

void AnalyticsClientInfo::ResetCache() {
    // Takes the same lock as Cached, so no reader sees a slot half cleared.
    std::lock_guard lock(cacheMutex);
    for (auto& fact : cache) fact.reset();
}
