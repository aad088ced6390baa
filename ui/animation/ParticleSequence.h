#pragma once

#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

// Plays a list of particle effects one after another, each after its delay
// counted from the previous one.
class ParticleSequence : public engine::Cloneable<ParticleSequence> {
  public:
    struct Entry {
        engine::Ref<engine::ParticleEffect> particleSystem;
        float delay = 0;
    };
    ParticleSequence() { receivesFrameCalls_ = false; }

    std::vector<Entry> entries;

    void Play();
    engine::Routine PlayRoutine();
    void RemapReferences(const engine::CloneMap& map) override;
};
