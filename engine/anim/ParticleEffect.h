#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/random/RandomSource.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A particle effect as a timed emitter: Play starts it (after startDelay),
// it emits for `duration` seconds (forever when looping) and then lets its
// particles live out their lifetime; Stop ends emission (or clears at once).
// Particles are drawn as small sprites (or squares) whose colour and size go
// from their start to their end values over their life: on a canvas by a
// UiParticles graphic beside the effect, elsewhere through the main camera.
class ParticleEffect : public Component {
  public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleEffect>(*this); }

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 1;
    float startSpeed = 100;
    float emissionRate = 10;
    int burstCount = 0;
    int maxParticles = 200;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Units across (canvas units on a canvas, world units elsewhere).
    float startSize = 8;
    float endSize = 8;
    std::shared_ptr<const Sprite> sprite;

    // Colour and size of a particle now, from its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Enabled effects on active objects.
    static const std::vector<ParticleEffect*>& all();

    // Children's effects play and stop with this one when asked.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emitting or with particles alive, and not paused.
    bool isPlaying() const { return (emitting_ || !particles_.empty()) && !paused_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !emitting_ && particles_.empty() && !paused_; }
    // Seconds since it started emitting (within the current loop).
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Advances by seconds (Update does this with the frame's time).
    void Simulate(float seconds);

  private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void Emit(int count);

    std::vector<Particle> particles_;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    bool emitting_ = false;
    bool paused_ = false;
    // Directions are drawn from the effect's own seeded generator, so a replay
    // of an effect looks the same and the game's shared draws are left alone.
    SeededRandom random_{12345};
};

}  // namespace engine
