#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: each voice takes a free mixer channel; decoded
// clips are kept by path. Open() fails (and says why) when there is no device,
// and the caller falls back to the silent backend.
class MixerAudioBackend : public AudioBackend {
  public:
    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Opens the device with `channels` mixing channels; false with `error` set on failure.
    bool Open(int channels, std::string& error);

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

    // Sample frames of the mixed output that were not silent, counted since
    // the device opened: the proof that a sound reached the device.
    std::uint64_t audibleFramesMixed() const { return audibleFrames_.load(); }

  private:
    static void CountAudibleFrames(void* backend, std::uint8_t* stream, int length);

    // The channel still playing this voice, or -1 once it moved on.
    int ChannelOf(VoiceId voice) const;
    Mix_Chunk* Load(const AudioClip& clip);

    bool open_ = false;
    std::vector<VoiceId> channelVoice_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    VoiceId nextId_ = 0;
    std::atomic<std::uint64_t> audibleFrames_{0};
    int outputChannels_ = 2;
};

}  // namespace engine
