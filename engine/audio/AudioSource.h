#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Plays a clip on the current audio backend: looped or once, at a volume,
// from the start; pause and resume; playOnAwake starts it when it is enabled.
// Disabling or destroying it stops the sound. The spatial settings are kept
// for the game to read; the 2D mixer plays every source flat.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float pitch = 1;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    float volume() const { return volume_; }
    // Clamped to 0..1; a playing sound follows at once.
    void SetVolume(float volume);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever this source plays, once, at a volume scale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    bool isPlaying() const;
    bool isPaused() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

  private:
    float EffectiveVolume() const { return mute ? 0.0f : volume_; }
    float volume_ = 1;
    AudioBackend::VoiceId voice_ = 0;
};

}  // namespace engine
