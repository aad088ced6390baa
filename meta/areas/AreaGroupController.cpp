/*
 * Answers questions about the player's area groups from the items held in LocalUser, and about a
 * group's neighbours from the order of townDescription->areaGroups. A choice of group goes from
 * SetActiveAreaGroup, which finds the held item, to SetActiveAreaGroupItem, which stores it and
 * moves the AreaController to an area of that group. GetNextAreaDescription later reads both
 * choices together, so it needs the active area to belong to the active group.
 */
#include "meta/areas/AreaGroupController.h"

#include <algorithm>

#include "meta/areas/AreaController.h"
#include "state/user/LocalUser.h"

AreaGroupController::AreaGroupController(const TownDescription* townDescription, LocalUser* localUser,
                                         AreaController* areaController)
    : localUser(localUser), areaController(areaController), townDescription(townDescription) {}

void AreaGroupController::SetActiveAreaGroupItem(const std::shared_ptr<AreaGroupItem>& areaGroup) {
    // Selecting the group already stored does not pick its area again, even if areas were
    // completed since; clear the group with null first to force a new pick.
    if (areaGroup == activeAreaGroup_)
        return;
    activeAreaGroup_ = areaGroup;
    // A null group clears the active area too, so no area of the old group stays selected.
    if (areaController)
        areaController->SetActiveArea(areaGroup ? areaGroup->GetActiveOrLastCompletedArea() : nullptr);
}

std::shared_ptr<AreaGroupItem> AreaGroupController::FindAreaGroup(int areaGroupId) const {
    return localUser->FindItem<AreaGroupItem>(areaGroupId);
}

bool AreaGroupController::IsAreaGroupUnlocked(int areaGroupId) const {
    return localUser->HasItem(areaGroupId);
}

bool AreaGroupController::IsAreaGroupComplete(int areaGroupId) const {
    const auto group = FindAreaGroup(areaGroupId);
    if (!group)
        return false;
    // With an empty list all_of is true, so a held group without held areas counts as complete.
    const auto areas = group->areas();
    return std::all_of(areas.begin(), areas.end(), [](const auto& area) { return area->isComplete; });
}

std::shared_ptr<AreaGroupItem> AreaGroupController::FindAreaGroup(
    const AreaGroupItemDescription& areaGroupDescription) const {
    return FindAreaGroup(areaGroupDescription.Id());
}

int AreaGroupController::GetCompletedAreaCount(int areaGroupId) const {
    const auto group = FindAreaGroup(areaGroupId);
    if (!group)
        return 0;
    const auto areas = group->areas();
    return static_cast<int>(
        std::count_if(areas.begin(), areas.end(), [](const auto& area) { return area->isComplete; }));
}

bool AreaGroupController::SetActiveAreaGroup(const AreaGroupItemDescription& areaGroupDescription) {
    const auto group = FindAreaGroup(areaGroupDescription);
    if (!group)
        return false;
    SetActiveAreaGroupItem(group);
    return true;
}

int AreaGroupController::TownIndex(int areaGroupId) const {
    if (!townDescription)
        return -1;
    const auto& groups = townDescription->areaGroups;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].id() == areaGroupId)
            return static_cast<int>(i);
    return -1;
}

const AreaGroupItemDescription* AreaGroupController::GetPreviousAreaGroupDescription(
    const AreaGroupItemDescription& areaGroupDescription) const {
    const int index = TownIndex(areaGroupDescription.Id());
    // The single test covers both the first group (0) and an unknown one (-1); index 1 gives group
    // 0.
    return index > 0 ? townDescription->areaGroups[index - 1].get() : nullptr;
}

const AreaGroupItemDescription* AreaGroupController::GetNextAreaGroupDescription(
    const AreaGroupItemDescription& areaGroupDescription) const {
    const int index = TownIndex(areaGroupDescription.Id());
    // An unknown group must be caught first: its -1 plus 1 would otherwise select the town's first
    // group.
    if (index < 0 || index + 1 >= static_cast<int>(townDescription->areaGroups.size()))
        return nullptr;
    return townDescription->areaGroups[index + 1].get();
}

const AreaGroupItemDescription* AreaGroupController::GetNextAreaGroupDescription() const {
    if (!activeAreaGroup_ || !activeAreaGroup_->itemDescription())
        return nullptr;
    return GetNextAreaGroupDescription(*activeAreaGroup_->itemDescription());
}

const AreaItemDescription* AreaGroupController::GetNextAreaDescription() const {
    if (!activeAreaGroup_ || !activeAreaGroup_->itemDescription() || !areaController)
        return nullptr;
    const auto& active = areaController->activeArea();
    if (!active || !active->itemDescription())
        return nullptr;
    return activeAreaGroup_->itemDescription()->GetNextAreaDescription(*active->itemDescription());
}
