/*
 * Builds an icon's whole journey as one tween sequence: delay, bounce, pause, flight. Initialize
 * has to supply the start and the target before Play, which reads both. The end of the sequence
 * leads to Land, which tells the target and destroys the icon; OnDestroy stops a flight that is
 * cut short.
 */
#include "meta/rewardlets/Rewardlet.h"

#include <cmath>
#include <numbers>

#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "meta/rewardlets/RewardletTargets.h"

void Rewardlet::Initialize(engine::Vector3 from, engine::Transform* target) {
    fromPosition = from;
    targetTransform = target;
    transform()->SetPosition(from);
    gameObject()->SetActive(true);
}

void Rewardlet::SetInterval(engine::Sequence& sequence, float duration) {
    if (duration > 0)
        sequence.AppendInterval(duration);
}

void Rewardlet::Play(float delay) {
    engine::Transform* target = targetTransform.Get();
    if (!target) {
        // Nothing to fly to (no initializer, no end tag, or its tag is gone): the icon just goes.
        engine::Destroy(gameObject());
        return;
    }
    sequence = engine::Tweens::Sequence();
    SetInterval(*sequence, delay);
    if (bounceDuration.max > 0) {
        const float distance = bounceRange.GetRandom();
        // Angle 0 points straight up because sine drives x and cosine drives y: a distance of 0.5
        // from (10, 20) bounces to (10, 20.5).
        const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
        const engine::Vector3 bounceTo =
            fromPosition + engine::Vector3{distance * std::sin(angle), distance * std::cos(angle), 0};
        sequence->Append(
            engine::Tw::Move(transform(), bounceTo, bounceDuration.GetRandom())->SetEase(bounceEase));
    }
    SetInterval(*sequence, intervalDuration);
    const engine::Transform* parent = transform()->parent();
    // The last move is local, so the target's world position is converted into the parent's space;
    // at the scene root the two are the same.
    const engine::Vector3 landing =
        parent ? parent->InverseTransformPoint(target->position()) : target->position();
    sequence->Append(engine::Tw::LocalMove(transform(), landing, flyDuration)->SetEase(flyEase));
    sequence->SetLink(gameObject());
    sequence->OnComplete([self = engine::Ref<Rewardlet>(this)] {
        if (Rewardlet* live = self.Get())
            live->Land();
    });
    // Told last, when the sequence is already stored and complete.
    if (auto* starter = target->gameObject()->GetComponent<IRewardletStartTarget>())
        starter->OnRewardletStarted(*this);
}

void Rewardlet::Land() {
    // The target may have vanished during the flight; then nobody is told, but the icon still
    // goes.
    if (engine::Transform* target = targetTransform.Get())
        if (auto* receiver = target->gameObject()->GetComponent<IRewardletCompleteTarget>())
            receiver->OnRewardletCompleted(*this);
    // Released before the destruction, so OnDestroy finds no sequence to kill while that sequence
    // is still completing.
    sequence.reset();
    engine::Destroy(gameObject());
}

void Rewardlet::OnDestroy() {
    if (sequence)
        sequence->Kill();
    sequence.reset();
}
