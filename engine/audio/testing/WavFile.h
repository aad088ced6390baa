#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// Writes a mono 16-bit WAV file of `seconds`: a tone of `frequency` Hz at
// `amplitude` (0 to 1), or silence for an amplitude of 0. Answers its path in
// the temporary folder; the caller removes it.
inline std::filesystem::path WriteWav(const std::string& name, float seconds, float frequency = 440,
                                      float amplitude = 0) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t dataBytes = samples * 2;
    auto path = std::filesystem::temp_directory_path() /
                ("ostrel_" + name + "_" + std::to_string(::getpid()) + ".wav");
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double phase = 2 * M_PI * frequency * static_cast<double>(i) / rate;
        pcm[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(phase)));
    }
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(dataBytes));
    return path;
}

}  // namespace engine::testing
