#pragma once

#include "engine/audio/AudioSource.h"
#include "foundation/descriptions/Description.h"

// Positioning settings of a sound, from balance data.
class AudioSourceDescription : public Halvorn::Descriptions::Description {
  public:
    float spatialBlend = 0;
    float minDistance = 10;
    float maxDistance = 80;
    engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Linear;

    // Copies the settings to the source and keeps it from playing by itself when enabled.
    void Apply(engine::AudioSource& source) const;
};

// Registers the description for the content to name.
void RegisterAudioSourceDescription();
