#pragma once

#include <cstdint>

// Developer log channels, combinable as flags; the enabled ones are kept in
// the preference "DEBUG_CHANNELS".
enum class DebugChannel : std::int32_t {
    Analytics = 1,
    Animation = 2,
    Achievement = 4,
    Notifications = 8,
    Optimization = 16,
    Server = 32,
    Account = 64,
    Achievements = 128,
    Tutorials = 256,
    Validation = 512,
    Purchase = 1024,
    Ads = 2048,
    News = 4096,
    Messenger = 8192,
    Presence = 16384,
};

constexpr DebugChannel operator|(DebugChannel a, DebugChannel b) {
    return static_cast<DebugChannel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr DebugChannel operator&(DebugChannel a, DebugChannel b) {
    return static_cast<DebugChannel>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// Registers the member names with the engine's reflection (debug menu lists them by name).
void RegisterDebugChannel();
