/*
 * Creates a row per reward and reveals the rows one at a time along their paths. Next raises the
 * start event until shownRewards_ is set, and closes the view after that. ShowRewards sets the
 * flag, builds the rows and starts Reveal, a routine that hides the rows, activates and runs them
 * in turn, and raises the end event last.
 */
#include "meta/views/rewards/AreaRewardsView.h"

#include <utility>

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/views/rewards/RewardsViewEntry.h"
#include "ui/paths/UITagPathBase.h"

void AreaRewardsView::Next() {
    if (shownRewards_)
        Close();
    else
        rewardsShowStartEvent.Invoke();
}

void AreaRewardsView::ShowRewards() {
    if (shownRewards_ || !serviceLocator())
        return;
    // Set before any row is built, so a second call cannot add the rewards twice; from here on
    // Next closes the view, even in the middle of the reveal.
    shownRewards_ = true;
    for (const std::shared_ptr<Reward>& reward : rewards) {
        auto* entry = ServiceLocatorExtensions::InstantiatePrefab<RewardsViewEntry>(
            *serviceLocator(), entryTemplate, rewardsContainer.Get());
        if (!entry)
            continue;
        entry->SetReward(reward);
        rewardEntries_.push_back(entry);
    }
    // Forces the layout now, so that the rows have their places before Reveal takes them out of
    // it.
    if (engine::RectTransform* container = rewardsContainer.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    if (isActiveAndEnabled())
        StartRoutine(Reveal());
}

engine::Routine AreaRewardsView::Reveal() {
    for (const engine::Ref<RewardsViewEntry>& entry : rewardEntries_) {
        if (!entry)
            continue;
        if (UITagPathBase* path = entry->path.Get()) {
            path->Prepare();
            // Keeps the layout from repositioning a row while its path moves it; the last loop of
            // the routine undoes this for the rows that still exist.
            path->SetIgnoreLayout(true);
        }
        entry->gameObject()->SetActive(false);
    }
    for (const engine::Ref<RewardsViewEntry>& entry : rewardEntries_) {
        if (!entry)
            continue;
        entry->gameObject()->SetActive(true);
        UITagPathBase* path = entry->path.Get();
        if (!path)
            continue;
        path->Run();
        // The path may be destroyed between frames, so the wait checks a reference each time; a
        // path that is gone, or a tween that is missing or finished, ends the wait.
        const engine::Ref<UITagPathBase> running(path);
        // Named, not a temporary of the co_yield: our compiler destroys such a temporary twice
        // when it holds a capture with a destructor (here the reference's shared liveness).
        engine::WaitWhile pathMoving([running] {
            UITagPathBase* live = running.Get();
            return live && live->tween() && live->tween()->IsPlaying();
        });
        co_yield std::move(pathMoving);
    }
    for (const engine::Ref<RewardsViewEntry>& entry : rewardEntries_)
        if (entry)
            if (UITagPathBase* path = entry->path.Get())
                path->SetIgnoreLayout(false);
    rewardsShowEndEvent.Invoke();
}
