/*
 * Carries out meta game progress in two steps: TryChangeModel checks and changes the live model,
 * then OfflineValidation repeats the change on the save record. Each Run stores the description
 * and leaves the sequence to ValidationCommand::Run. Rewards rolled in the live step stay in the
 * command, so the save step can add the same objects without rolling again; it therefore depends
 * on the live step having run first. Group and task completion and group unlocking post their
 * outcome on the event bus, while marking a task seen reports only through its result.
 */
#include "meta/areas/MetaCommands.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/Exceptions.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

constexpr const char* kLogTag = "MetaCommands";

// The save's area record of the first area description whose tree holds the task.
AreaItemNode* FindSavedAreaOfTask(Halvorn::Descriptions::IDescriptionDatabase& descriptions,
                                  LocalUserNode& user, const MetaTaskDescription& task) {
    // The search goes through the description database rather than the live areas, so the save
    // step does not depend on what the live model holds.
    const AreaItemDescription* areaDescription = descriptions.FindDescription<AreaItemDescription>(
        [&](const AreaItemDescription& area) { return area.HasTask(task.Id()); });
    if (!areaDescription)
        return nullptr;
    // The returned pointer does not own the record; it is good only while the save keeps that
    // record.
    return LocalUserNodeExtensions::FindItem<AreaItemNode>(user, areaDescription->Id()).get();
}

void LogMissing(const char* command, const std::string& what) {
    engine::Log::Error(std::string(command) + ": " + what + "; the save record is left unchanged.", kLogTag);
}

}  // namespace

std::shared_ptr<AreaItem> FindAreaOfTask(const LocalUser& user, int taskId) {
    // The match is against the description's whole task tree, so an area is returned even if the
    // task is not held there yet. Callers still have to ask FindTask.
    for (const auto& area : user.FindItems<AreaItem>())
        if (area->itemDescription() && area->itemDescription()->HasTask(taskId))
            return area;
    return nullptr;
}

// --- UnlockAreaGroupValidationCommand ---

void UnlockAreaGroupValidationCommand::Run(const AreaGroupItemDescription& description,
                                           Action successCallback, Action failCallback) {
    // Only the address is kept, so the description must outlive both steps of the command.
    areaGroupDescription = &description;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool UnlockAreaGroupValidationCommand::CanUnlockAreaGroup(const AreaGroupItemDescription& description) const {
    return !localUser()->HasItem(description.Id());
}

bool UnlockAreaGroupValidationCommand::TryChangeModel() {
    LocalUser& user = *localUser();
    if (!CanUnlockAreaGroup(*areaGroupDescription)) {
        // Built from the description alone, the event tells listeners of a refusal and carries no
        // group item.
        eventBus->Post(this, UnlockAreaGroupEventArgs(areaGroupDescription));
        return false;
    }
    const auto groups = user.AddItem(*areaGroupDescription, 1, false);
    auto group = groups.empty() ? nullptr : std::dynamic_pointer_cast<AreaGroupItem>(groups.front());
    std::shared_ptr<AreaItem> area;
    // A group without areas can still be unlocked; the event then carries a null area.
    const AreaItemDescription* first =
        areaGroupDescription->areas.empty() ? nullptr : areaGroupDescription->areas[0].get();
    if (first) {
        const auto areas = user.AddItem(*first, 1, false);
        area = areas.empty() ? nullptr : std::dynamic_pointer_cast<AreaItem>(areas.front());
    }
    eventBus->Post(this, UnlockAreaGroupEventArgs(group, area));
    return true;
}

void UnlockAreaGroupValidationCommand::OfflineValidation() {
    LocalUserNode& user = *localUserNode();
    // The save makes its own records with uids from its pool instead of copying the live items, in
    // the same order: the group, then its first area.
    LocalUserNodeExtensions::AddItem(user, *areaGroupDescription, *uidPool(), 1);
    if (!areaGroupDescription->areas.empty())
        if (const AreaItemDescription* first = areaGroupDescription->areas[0].get())
            LocalUserNodeExtensions::AddItem(user, *first, *uidPool(), 1);
}

void UnlockAreaGroupValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// --- CompleteAreaGroupValidationCommand ---

void CompleteAreaGroupValidationCommand::Run(const AreaGroupItemDescription& description,
                                             Action successCallback, Action failCallback) {
    areaGroupDescription = &description;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool CompleteAreaGroupValidationCommand::TryChangeModel() {
    LocalUser& user = *localUser();
    const auto group = user.FindItem<AreaGroupItem>(areaGroupDescription->Id());
    CompleteAreaGroupFailReason reason = CompleteAreaGroupFailReason::None;
    if (!group) {
        // The first two reasons speak of an area but describe the group here: it is not held, or
        // it is already complete.
        reason = CompleteAreaGroupFailReason::AreaNotUnlocked;
    } else if (group->isComplete) {
        reason = CompleteAreaGroupFailReason::AreaAlreadyComplete;
    } else {
        const auto areas = group->areas();
        // An empty list of held areas gives false, so such a group passes this check.
        if (std::any_of(areas.begin(), areas.end(), [](const auto& area) { return !area->isComplete; }))
            reason = CompleteAreaGroupFailReason::AreaNotComplete;
    }
    if (reason != CompleteAreaGroupFailReason::None) {
        eventBus->Post(this, CompleteAreaGroupEventArgs(areaGroupDescription, reason));
        return false;
    }
    group->isComplete = true;
    rewards = areaGroupDescription->completeRewards.ApplyRewards(user);
    eventBus->Post(this, CompleteAreaGroupEventArgs(group, rewards));
    return true;
}

void CompleteAreaGroupValidationCommand::OfflineValidation() {
    LocalUserNode& user = *localUserNode();
    const auto node = LocalUserNodeExtensions::FindItem<AreaGroupItemNode>(user, areaGroupDescription->Id());
    if (!node) {
        LogMissing("CompleteAreaGroup",
                   "the save holds no area group " + std::to_string(areaGroupDescription->Id()));
        return;
    }
    node->isComplete = true;
    // These are the rewards TryChangeModel applied, so a random count is the same on both models.
    LocalUserNodeExtensions::AddRewards(user, &rewards, *uidPool());
}

void CompleteAreaGroupValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// --- CompleteMetaTaskValidationCommand ---

void CompleteMetaTaskValidationCommand::Run(const MetaTaskDescription& description, Action successCallback,
                                            Action failCallback) {
    taskDescription = &description;
    // The command object can be run again, so rewards of an earlier task must not remain when this
    // run is refused.
    rewards.clear();
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool CompleteMetaTaskValidationCommand::TryChangeModel() {
    LocalUser& user = *localUser();
    const auto area = FindAreaOfTask(user, taskDescription->Id());
    MetaTask* held = area ? area->FindTask(taskDescription->Id()) : nullptr;
    // Unknown serves here as the mark for no refusal; a value other than it ends the command
    // below.
    CompleteTaskFailReason reason = CompleteTaskFailReason::Unknown;
    ResourceCostList paid;
    if (!held || held->isComplete)
        reason = CompleteTaskFailReason::TaskNotUnlocked;
    else if (!taskDescription->costs.TryDeduct(user, paid))
        reason = CompleteTaskFailReason::CannotAfford;
    if (reason != CompleteTaskFailReason::Unknown) {
        eventBus->Post(this, CompleteTaskFailedEventArgs(taskDescription, reason));
        return false;
    }
    held->isComplete = true;
    // The result holds just the tasks newly added; those the area already had are left out of the
    // event.
    auto unlocked = area->AddTasks(taskDescription->unlockTasks);
    rewards = taskDescription->rewards.ApplyRewards(user);
    std::shared_ptr<MetaTask> task;
    // FindTask gives a plain pointer but the event needs shared ownership, so the owning entry is
    // found by comparing addresses.
    for (const auto& candidate : area->tasks)
        if (candidate.get() == held)
            task = candidate;
    eventBus->Post(this, CompleteTaskSuccessEventArgs(area, task, paid, std::move(unlocked), rewards));
    return true;
}

void CompleteMetaTaskValidationCommand::OfflineValidation() {
    LocalUserNode& user = *localUserNode();
    AreaItemNode* area = FindSavedAreaOfTask(*descriptionDatabase, user, *taskDescription);
    if (!area) {
        LogMissing("CompleteMetaTask",
                   "the save holds no area with task " + std::to_string(taskDescription->Id()));
        return;
    }
    // A newly unlocked area has no saved task list yet, so the record may have to be made here.
    // Completing 62111 on such a save leaves 62111 complete, with 62112 and 62113 open.
    area->FindOrCreateTask(*taskDescription).isComplete = true;
    for (const auto& unlocked : taskDescription->unlockTasks) area->FindOrCreateTask(unlocked.id());
    LocalUserNodeExtensions::AddRewards(user, &rewards, *uidPool());
    LocalUserNodeExtensions::DeductCosts(user, taskDescription->costs, *uidPool());
}

void CompleteMetaTaskValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// --- MarkMetaTaskAsSeenValidationCommand ---

void MarkMetaTaskAsSeenValidationCommand::Run(const MetaTaskDescription& description, Action successCallback,
                                              Action failCallback) {
    taskDescription = &description;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool MarkMetaTaskAsSeenValidationCommand::TryChangeModel() {
    const auto area = FindAreaOfTask(*localUser(), taskDescription->Id());
    MetaTask* held = area ? area->FindTask(taskDescription->Id()) : nullptr;
    // A second call for the same task returns false, so the save step is not needed again.
    if (!held || held->completeSeen)
        return false;
    held->completeSeen = true;
    return true;
}

void MarkMetaTaskAsSeenValidationCommand::OfflineValidation() {
    AreaItemNode* area = FindSavedAreaOfTask(*descriptionDatabase, *localUserNode(), *taskDescription);
    // Unlike completion, this does not create a missing record; having nothing to mark is logged
    // instead.
    MetaTaskNode* record = area ? area->FindTask(taskDescription->Id()) : nullptr;
    if (!record) {
        LogMissing("MarkMetaTaskAsSeen",
                   "the save holds no record of task " + std::to_string(taskDescription->Id()));
        return;
    }
    record->completeSeen = true;
}

void MarkMetaTaskAsSeenValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}
