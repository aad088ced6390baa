/*
 * Plays a component's clip through the current audio backend, following it by the voice id that
 * Play stores and Stop resets to 0. While the id is 0, the other controls do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

// The voice is not copied, so a clone starts silent and destroying it cannot stop the original's
// sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      pitch(other.pitch),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      rolloffMode(other.rolloffMode),
      volume_(other.volume_) {
    receivesFrameCalls_ = false;
}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_)
        AudioBackend::Current().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    // Ends the previous sound first, as its id is about to be overwritten and it could no longer
    // be stopped.
    Stop();
    if (!clip)
        return;
    voice_ = AudioBackend::Current().Play(clip, loop, EffectiveVolume());
}

void AudioSource::Stop() {
    if (!voice_)
        return;
    AudioBackend::Current().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (voice_)
        AudioBackend::Current().Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_)
        AudioBackend::Current().Resume(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    // The voice id is dropped, so later Stop, Pause or SetVolume calls do not reach a one-shot.
    if (oneShot)
        AudioBackend::Current().Play(oneShot, false, std::clamp(EffectiveVolume() * volumeScale, 0.0f, 1.0f));
}

bool AudioSource::isPlaying() const {
    return voice_ && AudioBackend::Current().IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
    return voice_ && AudioBackend::Current().IsPaused(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
