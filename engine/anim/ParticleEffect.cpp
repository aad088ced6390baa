/*
 * Simulates a particle emitter whose particles fly outward in the XY plane. Update passes the
 * frame's time to Simulate, which first ages, moves and removes the living particles and then
 * spends the step on the start delay and on emission. Play, Stop and Pause mostly set the flags
 * that Simulate obeys. Effects add themselves to a shared list while enabled, and all() exposes
 * that list.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Copies the settings only. Particles, clocks, flags and the random generator keep their initial
// values, so a clone starts stopped and draws the same directions from the beginning. A new
// setting must be added to this list by hand.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      emissionRate(other.emissionRate),
      burstCount(other.burstCount),
      maxParticles(other.maxParticles),
      startColor(other.startColor),
      endColor(other.endColor),
      startSize(other.startSize),
      endSize(other.endSize),
      sprite(other.sprite) {}

namespace {

// Holds plain pointers without owning them; OnDisable has to remove each one that OnEnable added.
std::vector<ParticleEffect*>& Registry() {
    static std::vector<ParticleEffect*> effects;
    return effects;
}

float LifeFraction(const ParticleEffect::Particle& p) {
    // A lifetime of zero counts as fully aged, which avoids dividing by zero.
    return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

const std::vector<ParticleEffect*>& ParticleEffect::all() {
    return Registry();
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    const float t = LifeFraction(p);
    return {std::lerp(startColor.r, endColor.r, t), std::lerp(startColor.g, endColor.g, t),
            std::lerp(startColor.b, endColor.b, t), std::lerp(startColor.a, endColor.a, t)};
}

float ParticleEffect::SizeOf(const Particle& p) const {
    return std::lerp(startSize, endSize, LifeFraction(p));
}

void ParticleEffect::OnDisable() {
    std::erase(Registry(), this);
}

template <class F>
void ParticleEffect::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleEffect* e : gameObject()->GetComponentsInChildren<ParticleEffect>(true)) f(*e);
}

void ParticleEffect::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleEffect& e) {
        // Resuming leaves the clock, the carry and the particles as they were. An effect that is
        // already emitting is left alone too, so a second Play does not restart it.
        if (e.paused_) {
            e.paused_ = false;
            return;
        }
        if (e.emitting_)
            return;
        e.emitting_ = true;
        e.time_ = 0;
        e.emitCarry_ = 0;
        e.delayLeft_ = std::max(0.0f, e.startDelay);
        // With a delay, the burst is left to Simulate, which emits it when the delay runs out.
        if (e.delayLeft_ == 0)
            e.Emit(e.burstCount);
    });
}

void ParticleEffect::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleEffect& e) {
        e.emitting_ = false;
        // Particles left alive must go on ageing, which a pause would prevent.
        e.paused_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            e.particles_.clear();
    });
}

void ParticleEffect::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleEffect& e) {
        // An idle effect must not become paused, or the next Play would merely lift the pause and
        // start nothing.
        if (e.emitting_ || !e.particles_.empty())
            e.paused_ = true;
    });
}

void ParticleEffect::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleEffect& e) { e.particles_.clear(); });
}

void ParticleEffect::OnEnable() {
    Registry().push_back(this);
    if (playOnAwake)
        Play(false);
}

void ParticleEffect::Update() {
    Simulate(Time::deltaTime());
}

void ParticleEffect::Emit(int count) {
    const Vector3 origin = transform() ? transform()->position() : Vector3();
    // Whatever exceeds maxParticles is dropped, not postponed: with 198 alive, a limit of 200 and
    // a count of 5, two are added.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
        particles_.push_back(
            Particle{origin, Vector3(std::cos(angle), std::sin(angle), 0) * startSpeed, 0, startLifetime});
    }
}

void ParticleEffect::Simulate(float seconds) {
    if (paused_ || seconds <= 0)
        return;
    // Runs before emission, so particles born in this step start at age 0 where the emitter
    // stands.
    for (Particle& p : particles_) {
        p.age += seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_)
        return;
    if (delayLeft_ > 0) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0)
            return;
        // Only the time left after the delay counts for emission: 0.1 s of delay and a 0.25 s step
        // leave 0.15 s.
        seconds = -delayLeft_;
        delayLeft_ = 0;
        Emit(burstCount);
    }
    float emitFor = seconds;
    time_ += seconds;
    if (time_ >= duration) {
        if (loop && duration > 0) {
            time_ = std::fmod(time_, duration);
        } else {
            // Cuts off the part of the step past the end: from 0.9 s, a 0.25 s step with a
            // duration of 1 emits for only 0.1 s.
            emitFor -= time_ - duration;
            time_ = duration;
            emitting_ = false;
        }
    }
    // The fraction is carried over so that low rates are not lost to rounding: 10 per second over
    // 0.25 s gives 2.5, so 2 now and 3 in the next step.
    emitCarry_ += std::max(0.0f, emitFor) * emissionRate;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
}

}  // namespace engine
