/*
 * Lays child tweens and callbacks on one timeline and plays them by position. The building methods
 * adopt a child, give it a start time and recompute the sorted item list and total duration.
 * During playback Apply turns the loop time into a timeline position, then sets each child to its
 * own local time and fires the callbacks just passed. lastTime_ and lastLoop_ carry the previous
 * position between calls, which is how Apply knows its direction and when a loop has changed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

Sequence::SPtr Sequence::Create() {
    SPtr sequence(new Sequence());
    sequence->SetEase(Ease::Linear);
    return sequence;
}

// Takes a tween in or refuses it with a warning. The sequenced_ mark keeps one tween from being
// driven by two sequences. Callers must do this before reading the child's duration, since a
// negative loop count is replaced by 1 here.
bool Sequence::Adopt(const Tween::Ptr& tween) {
    if (!tween || !tween->IsActive() || tween->sequenced_ || tween.get() == this) {
        Log::Warning("A tween that is null, killed or already in a sequence cannot be added", "Sequence");
        return false;
    }
    if (tween->started_) {
        Log::Warning("A tween that has already started cannot be added to a sequence", "Sequence");
        return false;
    }
    tween->sequenced_ = true;
    if (tween->loops_ < 0)
        tween->loops_ = 1;
    return true;
}

void Sequence::Place(float start, const Tween::Ptr& tween) {
    // A nested tween's delay moves it along the timeline.
    items_.push_back(Item{start + tween->delay_, tween, nullptr});
    // The delay is now part of the item's start, so it is cleared to avoid waiting for it twice.
    tween->delay_ = 0;
    tween->delayElapsed_ = 0;
    Recompute();
}

void Sequence::Recompute() {
    // A stable sort keeps items with equal starts in the order they were added, so callbacks at
    // the same time fire in that order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    float end = 0;
    for (const Item& item : items_) {
        end = std::max(end, item.start + (item.tween ? item.tween->Duration(true) : 0.0f));
    }
    // The old duration is a lower bound, so an interval at the end survives: a child ending at 2
    // followed by AppendInterval(1) keeps the length at 3.
    SetDuration(std::max(end, Duration(false)));
}

void Sequence::Shift(float seconds) {
    for (Item& item : items_) item.start += seconds;
    // Moves along with the items so that a later Join still lines up with the same tween.
    lastAppendStart_ += seconds;
    SetDuration(Duration(false) + seconds);
}

Sequence::SPtr Sequence::Append(const Tween::Ptr& tween) {
    if (!Adopt(tween))
        return Self();
    // Recorded without the child's delay, so a Join starts from the same base. Appending 2 s, then
    // 1 s, then joining gives starts 0, 2 and 2.
    lastAppendStart_ = Duration(false);
    Place(lastAppendStart_, tween);
    return Self();
}

Sequence::SPtr Sequence::Join(const Tween::Ptr& tween) {
    if (!Adopt(tween))
        return Self();
    Place(lastAppendStart_, tween);
    return Self();
}

Sequence::SPtr Sequence::Insert(float atPosition, const Tween::Ptr& tween) {
    if (!Adopt(tween))
        return Self();
    Place(std::max(0.0f, atPosition), tween);
    return Self();
}

Sequence::SPtr Sequence::Prepend(const Tween::Ptr& tween) {
    if (!Adopt(tween))
        return Self();
    // Must come before Place, which clears the delay. A delay of 0.5 and a duration of 2 push the
    // existing items back by 2.5.
    Shift(tween->delay_ + tween->Duration(true));
    Place(0, tween);
    lastAppendStart_ = 0;
    return Self();
}

Sequence::SPtr Sequence::AppendInterval(float seconds) {
    SetDuration(Duration(false) + std::max(0.0f, seconds));
    return Self();
}

Sequence::SPtr Sequence::PrependInterval(float seconds) {
    Shift(std::max(0.0f, seconds));
    return Self();
}

Sequence::SPtr Sequence::AppendCallback(Callback callback) {
    // lastAppendStart_ is left alone, so a Join after a callback still pairs with the last
    // appended tween.
    items_.push_back(Item{Duration(false), nullptr, std::move(callback)});
    Recompute();
    return Self();
}

Sequence::SPtr Sequence::InsertCallback(float atPosition, Callback callback) {
    items_.push_back(Item{std::max(0.0f, atPosition), nullptr, std::move(callback)});
    Recompute();
    return Self();
}

void Sequence::Startup() {
    // Below every valid start, so a callback at 0 counts as newly passed on the first Apply.
    lastTime_ = -1;
    lastLoop_ = 0;
}

void Sequence::Apply(float loopTime, int loopIndex) {
    const float duration = Duration(false);
    const float time = EasedFraction(loopTime, loopIndex) * duration;
    // A Yoyo loop carries on from where the last one ended, so it needs no rewind.
    const bool newRestartLoop = loopIndex != lastLoop_ && loopType() != LoopType::Yoyo;
    if (newRestartLoop) {
        // Finish the loop that ended, then go back to the start for the next one.
        if (loopIndex > lastLoop_ && lastTime_ < duration) {
            const int loop = loopIndex;
            // Set before the nested call so that it sees no loop change and does not rewind or
            // recurse again.
            lastLoop_ = loopIndex - 1;
            Apply(duration, lastLoop_);
            lastLoop_ = loop;
        }
        // Goes from last to first, so when two children drive the same value, the earlier one's
        // start value is what remains.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->tween && it->tween->started_)
                it->tween->SetPosition(0);
        }
        lastTime_ = -1;
    }
    lastLoop_ = loopIndex;
    const bool forward = time >= lastTime_;
    // Snapshot: a callback may add to the sequence or kill it.
    const std::vector<Item> items = items_;
    auto step = [&](const Item& item) {
        if (!IsActive())
            return;
        if (item.callback) {
            // The range excludes lastTime_ and includes time, so a callback at 1.0 fires once when
            // time moves 0.8, 1.0, 1.2. Playing backwards fires none.
            if (forward && item.start > lastTime_ && item.start <= time) {
                try {
                    item.callback();
                } catch (const std::exception& e) {
                    // Logging a standard exception here lets the remaining items still be updated.
                    Log::Exception(e.what(), "sequence callback");
                }
            }
            return;
        }
        Tween& tween = *item.tween;
        if (!tween.IsActive() || tween.LinkBroken())
            return;
        // Children not reached yet are left alone unless they must go back to their start.
        if (time >= item.start || (tween.started_ && tween.position_ > 0))
            tween.SetPosition(time - item.start);
    };
    if (forward) {
        for (const Item& item : items) step(item);
    } else {
        // Backwards, later children are undone before the earlier ones they followed.
        for (auto it = items.rbegin(); it != items.rend(); ++it) step(*it);
    }
    lastTime_ = time;
}

}  // namespace engine
