/*
 * Copies positioning settings to an audio source and registers the settings and the rolloff modes
 * by name, so that content data can fill them in.
 */
#include "ui/audio/AudioSourceDescription.h"

#include "engine/reflection/Reflect.h"

// Clip, loop and volume are left alone; the player sets those when it takes a clip.
void AudioSourceDescription::Apply(engine::AudioSource& source) const {
    source.spatialBlend = spatialBlend;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    source.rolloffMode = rolloffMode;
    source.playOnAwake = false;
}

void RegisterAudioSourceDescription() {
    // These strings are the spellings that the data uses for rolloffMode.
    engine::ReflectEnum<engine::AudioRolloffMode>("AudioRolloffMode")
        .Value("Logarithmic", engine::AudioRolloffMode::Logarithmic)
        .Value("Linear", engine::AudioRolloffMode::Linear)
        .Value("Custom", engine::AudioRolloffMode::Custom);
    engine::Reflect<AudioSourceDescription>("AudioSourceDescription")
        .Field("id", &AudioSourceDescription::id)
        .Field("spatialBlend", &AudioSourceDescription::spatialBlend)
        .Field("minDistance", &AudioSourceDescription::minDistance)
        .Field("maxDistance", &AudioSourceDescription::maxDistance)
        .Field("rolloffMode", &AudioSourceDescription::rolloffMode);
}
