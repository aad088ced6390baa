#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps the state of every voice, so tests and headless runs
// see the same playing, paused and stopped answers as with a device. A voice of
// a clip with a known length ends once that much time has been updated.
class SilentAudioBackend : public AudioBackend {
  public:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        float position = 0;
    };

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void Update(float deltaSeconds) override;

    // The voice's state, or null once it has ended.
    const Voice* Find(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }
    int playCount() const { return playCount_; }

  private:
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
