#pragma once

#include <string_view>

// The quality preset: the value is also the index of the engine's quality level.
enum class GameQuality : int { Low = 0, Medium = 1, High = 2 };

// "Low", "Medium" or "High"; empty for a value that is not a member.
constexpr std::string_view GameQualityName(GameQuality quality) {
    switch (quality) {
        case GameQuality::Low:
            return "Low";
        case GameQuality::Medium:
            return "Medium";
        case GameQuality::High:
            return "High";
    }
    return {};
}

constexpr bool IsGameQuality(int value) {
    return value >= 0 && value <= 2;
}

// Frames per second the game aims for at a quality level: 60 for High, 30 otherwise.
constexpr int TargetFrameRate(GameQuality quality) {
    return quality == GameQuality::High ? 60 : 30;
}
