/*
 * Scans the entries in order and stops at the first match, comparing asset pointers, not contents.
 */
#include "ui/animation/AnimationEventReceiver.h"

void AnimationEventReceiver::OnAnimationEvent(const AnimationEventAsset* eventAsset) {
    for (const AnimationEventEntry& entry : entries)
        if (entry.eventAsset.get() == eventAsset) {
            entry.entryEvent->Invoke();
            return;
        }
}
