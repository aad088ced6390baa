/*
 * Drives one source's volume from a curve as its owner calls Progress with each time step, until
 * the last key is reached or the source is gone.
 */
#include "ui/audio/AudioFade.h"

#include <algorithm>

// The duration reads the member curve, which is declared before it and so already filled;
// fadeCurve has been moved from by then.
AudioFade::AudioFade(engine::AudioSource& source, engine::AnimationCurve fadeCurve, float fadeVolume,
                     std::function<void()> onEnded)
    : audioSource(&source),
      curve(std::move(fadeCurve)),
      volume(fadeVolume),
      duration(curve.LastKeyTime()),
      onFadeEndedEvent(std::move(onEnded)) {}

void AudioFade::Progress(float deltaTime) {
    progression += deltaTime;
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    // The clamp keeps the product in range: a curve value of 1.5 with a volume of 0.8 gives 1.2
    // and is set as 1.
    source->SetVolume(std::clamp(curve.Evaluate(progression) * volume, 0.0f, 1.0f));
    if (HasEnded() && onFadeEndedEvent)
        onFadeEndedEvent();
}

bool AudioFade::HasEnded() const {
    return !audioSource || progression >= duration;
}
