#pragma once

#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

// A volume fade of one audio source: the source's volume follows the curve
// (a factor over seconds) scaled by `volume`, until the curve's last key.
class AudioFade {
  public:
    AudioFade(engine::AudioSource& audioSource, engine::AnimationCurve curve, float volume,
              std::function<void()> onFadeEndedEvent);

    engine::Ref<engine::AudioSource> audioSource;
    engine::AnimationCurve curve;
    float volume;
    float progression = 0;
    // The time of the curve's last key.
    float duration;
    std::function<void()> onFadeEndedEvent;

    // Moves the fade on by deltaTime and sets the source's volume; the callback
    // runs when the fade has ended with its source still there.
    void Progress(float deltaTime);
    // The source is gone or the curve has been played to its last key.
    bool HasEnded() const;
};
