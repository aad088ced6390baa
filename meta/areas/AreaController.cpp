/*
 * Unlocks and completes areas for the local user and tracks which area is active. An area counts
 * as unlocked when the user holds its item, and as completed when that item's flag is set. Both
 * actions check first, then take the costs, change the item, apply the rewards, inform the
 * validation service and post an event last, so listeners see the finished state. Apart from
 * validationService, the methods that read the user need localUser to be set.
 */
#include "meta/areas/AreaController.h"

#include "foundation/events/EventBus.h"
#include "foundation/util/Exceptions.h"
#include "meta/areas/MetaRequirements.h"
#include "state/user/LocalUser.h"

AreaController::AreaController(LocalUser* localUser, EventBus* eventBus)
    : localUser(localUser), eventBus(eventBus) {}

void AreaController::SetActiveArea(const std::shared_ptr<AreaItem>& area) {
    // Compares pointers, so setting the same item again raises no change.
    if (area == activeArea_)
        return;
    // The local copy keeps the previous area alive during the notification, and activeArea_ is
    // already the new one by then.
    const std::shared_ptr<AreaItem> old = activeArea_;
    activeArea_ = area;
    ActiveAreaChanged(old, area);
}

IValidationService* AreaController::validationService() const {
    return localUser ? localUser->validationService : nullptr;
}

bool AreaController::IsAreaUnlocked(const AreaItemDescription& areaDescription) const {
    return localUser->HasItem(areaDescription.Id());
}

bool AreaController::CanUnlockArea(const AreaItemDescription& areaDescription) const {
    if (IsAreaUnlocked(areaDescription))
        return false;
    if (!MetaRequirementMet(areaDescription.unlockRequirement, *localUser))
        return false;
    return areaDescription.unlockCosts.CanAfford(*localUser);
}

bool AreaController::TryUnlockArea(const AreaItemDescription& areaDescription) {
    ResourceCostList paid;
    // The check comes first, so costs are taken only when the area is still locked and its
    // requirement is met. A refusal returns without posting an event, unlike TryCompleteArea.
    if (!CanUnlockArea(areaDescription) || !areaDescription.unlockCosts.TryDeduct(*localUser, paid))
        return false;
    const auto added = localUser->AddItem(areaDescription, 1, false);
    // The area is null when AddItem returns nothing or another kind of item; the unlock still goes
    // through and the event then carries null.
    auto area = added.empty() ? nullptr : std::dynamic_pointer_cast<AreaItem>(added.front());
    const MetaRewards rewards = areaDescription.unlockRewards.ApplyRewards(*localUser);
    validationService()->UnlockArea(areaDescription, &rewards);
    OnAreaUnlocked(area);
    return true;
}

bool AreaController::IsAreaCompleted(const AreaItemDescription& areaDescription) const {
    const auto area = FindArea(areaDescription.Id());
    return area && area->isComplete;
}

// Sets failReason on every path, None on success. The order decides which reason is reported: a
// completed area first, then a missing area or unmet requirement, and the costs last.
bool AreaController::CanCompleteArea(const AreaItemDescription& areaDescription,
                                     CompleteAreaFailReason& failReason) const {
    if (IsAreaCompleted(areaDescription)) {
        failReason = CompleteAreaFailReason::AreaAlreadyComplete;
        return false;
    }
    // An area the player does not hold cannot be completed: nothing would change on either model.
    if (!FindArea(areaDescription.Id()) ||
        !MetaRequirementMet(areaDescription.completeRequirement, *localUser)) {
        failReason = CompleteAreaFailReason::RequirementsNotMet;
        return false;
    }
    const bool affordable = areaDescription.completeCosts.CanAfford(*localUser);
    failReason = affordable ? CompleteAreaFailReason::None : CompleteAreaFailReason::CannotAfford;
    return affordable;
}

bool AreaController::TryCompleteArea(const AreaItemDescription& areaDescription) {
    CompleteAreaFailReason reason = CompleteAreaFailReason::None;
    if (!CanCompleteArea(areaDescription, reason)) {
        OnAreaCompletedFailed(areaDescription, reason);
        return false;
    }
    ResourceCostList paid;
    // The deduction has its own result, so a refusal here is still reported as CannotAfford,
    // before the area is marked complete.
    if (!areaDescription.completeCosts.TryDeduct(*localUser, paid)) {
        OnAreaCompletedFailed(areaDescription, CompleteAreaFailReason::CannotAfford);
        return false;
    }
    // CanCompleteArea has already established that the user holds this area, so the result is used
    // without a null check.
    const auto area = FindArea(areaDescription.Id());
    area->isComplete = true;
    const MetaRewards rewards = areaDescription.completeRewards.ApplyRewards(*localUser);
    validationService()->CompleteArea(areaDescription, &rewards);
    // Passes on the costs actually collected in paid, along with the applied rewards.
    OnAreaCompleted(area, paid, rewards);
    return true;
}

void AreaController::OnAreaUnlocked(const std::shared_ptr<AreaItem>& area) {
    eventBus->Post(this, UnlockAreaEventArgs(area));
}

void AreaController::OnAreaCompleted(const std::shared_ptr<AreaItem>& area, const ResourceCostList& costs,
                                     const MetaRewards& rewards) {
    eventBus->Post(this, CompleteAreaEventArgs(area, costs, rewards));
}

void AreaController::OnAreaCompletedFailed(const AreaItemDescription& areaDescription,
                                           CompleteAreaFailReason failReason) {
    eventBus->Post(this, CompleteAreaEventArgs(&areaDescription, failReason));
}

std::shared_ptr<AreaItem> AreaController::FindArea(int areaId) const {
    return localUser->FindItem<AreaItem>(areaId);
}

float AreaController::GetAreaProgress(const AreaItemDescription& areaDescription) const {
    return GetAreaProgress(areaDescription.Id());
}

float AreaController::GetAreaProgress(int areaId) const {
    const auto area = FindArea(areaId);
    // An area the user does not hold reads as 0, the same as one without progress.
    return area ? area->progress() : 0.0f;
}
