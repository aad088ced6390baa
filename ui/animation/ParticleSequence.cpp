#include "ui/animation/ParticleSequence.h"

void ParticleSequence::Play() {
    StartRoutine(PlayRoutine());
}

engine::Routine ParticleSequence::PlayRoutine() {
    // A copy, so a list changed while waiting does not move under the loop.
    const std::vector<Entry> sequence = entries;
    for (const Entry& entry : sequence) {
        if (entry.delay > 0)
            co_yield engine::WaitForSeconds(entry.delay);
        if (engine::ParticleEffect* effect = entry.particleSystem.Get())
            effect->Play();
    }
}

void ParticleSequence::RemapReferences(const engine::CloneMap& map) {
    for (Entry& entry : entries) entry.particleSystem = map.Map(entry.particleSystem.Get());
}
