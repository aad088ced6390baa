#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "ui/items/ItemDisplay.h"

// The view of the item in a slot: an item display whose behaviours below it (the merge
// behaviour among them) get the item. It glides back to the centre of its slot after drags,
// swaps and drops, punches and shakes for producers, punches after a merge and pulses for the
// idle merge hint. Durations and delays are in seconds; a duration of 0 moves at once.
class BoardItemDisplay : public engine::Cloneable<BoardItemDisplay, ItemDisplay> {
  public:
    float resetPositionTweenDuration = 0;
    float producerPunchScaleDuration = 0.3f;
    float producerPunchScaleDistance = 0.2f;
    float producerShakeDuration = 0.4f;
    float producerShakeStrength = 15;
    float onMergedPunchScaleDelay = 0;
    float onMergedPunchScaleDuration = 0.3f;
    float onMergedPunchScaleDistance = 0.25f;
    float mergeHintScale = 1.15f;
    float mergeHintDuration = 0.25f;
    float mergeHintInterval = 0.1f;
    int mergeHintCount = 6;
    engine::Tween::Ptr producerShakeTweener;
    engine::Tween::Ptr producerScaleTweener;
    engine::Tween::Ptr mergeableHintSequence;

    engine::Vector3 worldPosition() const;
    void SetWorldPosition(const engine::Vector3& position);

    // Back to the centre of its slot: at once for the empty item, else as a glide.
    void ReturnItemToOrigin();
    void ProducerPunchScale();
    void ProducerShake();
    // The punch after a merge onto this item.
    void OnDropped();
    void PlayMergeableHint();
    bool isPlayingMergeableHint() const { return mergeableHintSequence && mergeableHintSequence->IsActive(); }
    // The base unset; a playing hint ends at once.
    void Unset() override;
    void OnDestroy() override;

  private:
    engine::Tween::Ptr returnTweener_;
    engine::Tween::Ptr mergedPunchTweener_;
};
