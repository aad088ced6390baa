/*
 * Moves and animates the item view of a slot through tweens, one handle per kind of effect, so
 * different effects can overlap while a repeat deals only with its own predecessor. Scale effects
 * finish the running tween before starting again; a position change drops the running glide where
 * it is. Unset ends the hint, and OnDestroy stops all five tweens.
 */
#include "board/views/BoardItemDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"

namespace {

// With complete set, the tween jumps to its end state before it dies; otherwise the object stays
// as it was at that moment. The handle is cleared either way.
void KillRunning(engine::Tween::Ptr& tween, bool complete) {
    if (tween && tween->IsActive())
        tween->Kill(complete);
    tween.reset();
}

}  // namespace

engine::Vector3 BoardItemDisplay::worldPosition() const {
    return transform()->position();
}

void BoardItemDisplay::SetWorldPosition(const engine::Vector3& position) {
    // A glide still running would overwrite the new position on its next update.
    KillRunning(returnTweener_, false);
    transform()->SetPosition(position);
}

void BoardItemDisplay::ReturnItemToOrigin() {
    KillRunning(returnTweener_, false);
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    const ItemDescription* shown = objectToConsume() ? objectToConsume()->itemDescription() : nullptr;
    const bool showsEmpty = !shown || shown->id == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    // Only a RectTransform has an anchored position to glide, so a plain transform snaps to its
    // local origin.
    if (!rect) {
        transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
        return;
    }
    if (showsEmpty || resetPositionTweenDuration <= 0 || !gameObject()->activeInHierarchy()) {
        rect->SetAnchoredPosition({0, 0});
        return;
    }
    returnTweener_ = engine::Tw::AnchorPos(rect, {0, 0}, resetPositionTweenDuration);
}

void BoardItemDisplay::ProducerPunchScale() {
    // Completing the old punch first brings the scale back to rest; a new punch begun halfway
    // would take the stretched scale as its base.
    KillRunning(producerScaleTweener, true);
    const float d = producerPunchScaleDistance;
    producerScaleTweener = engine::Tw::PunchScale(transform(), {d, d, d}, producerPunchScaleDuration, 10, 1);
}

void BoardItemDisplay::ProducerShake() {
    // A shake in progress is left to run, so rapid calls do not restart it.
    if (producerShakeTweener && producerShakeTweener->IsPlaying())
        return;
    producerShakeTweener = engine::Tw::ShakeRotation(transform(), producerShakeDuration,
                                                     {0, 0, producerShakeStrength}, 10, 90, true);
}

void BoardItemDisplay::OnDropped() {
    KillRunning(mergedPunchTweener_, true);
    const float d = onMergedPunchScaleDistance;
    mergedPunchTweener_ = engine::Tw::PunchScale(transform(), {d, d, d}, onMergedPunchScaleDuration, 10, 1);
    if (onMergedPunchScaleDelay > 0)
        mergedPunchTweener_->SetDelay(onMergedPunchScaleDelay);
}

void BoardItemDisplay::PlayMergeableHint() {
    KillRunning(mergeableHintSequence, true);
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tw::Scale(transform(), mergeHintScale, mergeHintDuration));
    sequence->AppendInterval(mergeHintInterval);
    // Each loop is one way, so the default count of 6 gives three pulses out and back and ends at
    // the starting scale. An odd count would end enlarged.
    sequence->SetLoops(mergeHintCount, engine::LoopType::Yoyo);
    sequence->SetTarget(transform());
    mergeableHintSequence = sequence;
}

void BoardItemDisplay::Unset() {
    ItemDisplay::Unset();
    KillRunning(mergeableHintSequence, true);
}

void BoardItemDisplay::OnDestroy() {
    KillRunning(returnTweener_, false);
    KillRunning(producerShakeTweener, false);
    KillRunning(producerScaleTweener, false);
    KillRunning(mergedPunchTweener_, false);
    KillRunning(mergeableHintSequence, false);
}
