/*
 * Builds one entry per area group of the town and answers clicks on them. Refresh needs the town
 * and the group controller, and leaves an empty container when either is absent. Each entry is a
 * snapshot of the controller's state at that time, while a click asks the controller again. Clicks
 * leave through the two events, and a tooltip click points the shared tooltip at the entry.
 */
#include "meta/views/town/TownView.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/views/town/TownViewEntry.h"
#include "meta/views/town/TownViewEntryTooltip.h"

void TownView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    View::AssignServices(serviceLocator);
    areaGroupController_ = serviceLocator.GetService<AreaGroupController>();
}

void TownView::OnEnable() {
    View::OnEnable();
    Refresh();
}

void TownView::Refresh() {
    // Hidden first, since the entry it was opened over is about to be destroyed.
    if (TownViewEntryTooltip* shown = tooltip.Get())
        shown->HideTooltip();
    if (engine::Transform* container = entriesContainer.Get())
        SceneObjectUtils::DestroyAllChildren(*container);
    if (!town || !serviceLocator() || !areaGroupController_)
        return;
    int index = 0;
    for (const auto& groupRef : town->areaGroups) {
        const AreaGroupItemDescription* group = groupRef.get();
        // The index moves on for a null group too, so an entry's side follows its place in the
        // town's list and not the number of entries built.
        const int i = index++;
        if (!group)
            continue;
        const bool unlocked = areaGroupController_->IsAreaGroupUnlocked(group->Id());
        const bool complete = areaGroupController_->IsAreaGroupComplete(group->Id());
        const int completed = areaGroupController_->GetCompletedAreaCount(group->Id());
        auto* entry = ServiceLocatorExtensions::InstantiatePrefab<TownViewEntry>(
            *serviceLocator(), entryTemplate, entriesContainer.Get());
        if (!entry)
            continue;
        entry->SetIndex(i);
        entry->townDescription = group;
        entry->SetIsUnlocked(unlocked);
        entry->SetIsComplete(complete);
        // The completed count becomes a share here: 3 of 4 areas give 0.75.
        entry->SetTownName(group->townName);
        // A group without areas reads as fully done rather than as a division by zero.
        entry->SetProgress(group->areas.empty()
                               ? 1.0f
                               : static_cast<float>(completed) / static_cast<float>(group->areas.size()));
        entry->SetHasEventTruck(false);
        entry->Clicked.Add(this, &TownView::OnEntryClicked);
        entry->TooltipClicked.Add(this, &TownView::OnEntryTooltipClicked);
    }
}

void TownView::OnEntryClicked(TownViewEntry* entry) {
    if (!entry || !entry->townDescription || !areaGroupController_)
        return;
    // Only completeness decides, so a locked group that is not complete also goes out through
    // AreaSelected.
    if (areaGroupController_->IsAreaGroupComplete(entry->townDescription->Id()))
        PreviewAreaGroup.Invoke(entry->townDescription);
    else
        AreaSelected.Invoke(entry->townDescription);
}

void TownView::OnEntryTooltipClicked(TownViewEntry* entry) {
    TownViewEntryTooltip* shown = tooltip.Get();
    if (!entry || !shown)
        return;
    // Set before ShowTooltip, because the tooltip composes its texts from this group when it is
    // enabled.
    shown->areaGroupDescription = entry->townDescription;
    shown->SetTarget(0, *entry->transform());
    shown->ShowTooltip();
}
