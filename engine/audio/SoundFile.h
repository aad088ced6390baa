#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a sound file holds, read from its bytes without a sound device: the
// content check and the asset loader use it to tell a readable WAV or Ogg
// Vorbis file from a damaged one and to know a clip's length before it plays.
struct SoundFileInfo {
    enum class Format { Wav, OggVorbis };
    Format format = Format::Wav;
    int channels = 0;
    int sampleRate = 0;
    double seconds = 0;
};

// Reads a RIFF WAVE file (PCM or float samples) or an Ogg Vorbis stream. An
// Ogg stream must pass every page's checksum and end with its last page.
// nullopt, with the reason in `error`, when the bytes are neither or are
// damaged or cut short.
std::optional<SoundFileInfo> ReadSoundFileInfo(std::string_view bytes, std::string& error);

}  // namespace engine
