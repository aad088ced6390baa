#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/audio/MixerAudioBackend.h"

namespace engine::testing {

// Waits (up to `timeout` of real time, while the device's thread mixes) until
// more audible frames than `before` have reached the device.
inline bool WaitForAudibleFrames(const MixerAudioBackend& device, std::uint64_t before,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (device.audibleFramesMixed() <= before) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace engine::testing
