#pragma once

#include "shell/build/GameQuality.h"

// The quality level a device gets on its first run, from its memory and processors.
struct AndroidGameQuality {
    static constexpr int HIGH_QUALITY_CPU_COUNT_THRESHOLD = 8;
    // Megabytes.
    static constexpr int LOW_QUALITY_MEMORY_THRESHOLD = 2048;
    static constexpr int HIGH_QUALITY_MEMORY_THRESHOLD = 3000;

    // Low up to 2048 MB; High from 3000 MB with at least 8 processors; Medium otherwise.
    static constexpr GameQuality GetDefaultGameQuality(int systemMemoryMB, int processorCount) {
        if (systemMemoryMB <= LOW_QUALITY_MEMORY_THRESHOLD)
            return GameQuality::Low;
        if (processorCount < HIGH_QUALITY_CPU_COUNT_THRESHOLD ||
            systemMemoryMB < HIGH_QUALITY_MEMORY_THRESHOLD)
            return GameQuality::Medium;
        return GameQuality::High;
    }
    // The same for this machine.
    static GameQuality GetDefaultGameQuality();
};

// Applies a quality level to the engine: the preset of that index and the frame rate.
struct GameQualityLevels {
    static void Apply(GameQuality quality);
    // The preset index applied last (Medium before anything was applied).
    static int AppliedLevel();
};
