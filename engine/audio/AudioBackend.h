#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where sound goes. A voice is one playing clip; its id stays valid (and
// answers "not playing") after the sound ends or its channel is reused.
class AudioBackend {
  public:
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend() = default;
    // Starts the clip from the beginning; answers 0 when it cannot play.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True while the voice is sounding (false when paused, stopped or ended).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Called once per frame with the real time passed.
    virtual void Update(float deltaSeconds) { (void)deltaSeconds; }

    // The backend audio sources use. The silent one until another is set.
    static AudioBackend& Current();
    // Installs a backend (null puts the silent one back) and answers the old one.
    static std::unique_ptr<AudioBackend> SetCurrent(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
