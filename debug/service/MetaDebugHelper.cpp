/*
 * Completes an area or a whole area group in one call: it marks the parts complete, applies their
 * rewards to the owner and posts the completion events. The group version runs TryCompleteArea on
 * its areas before it completes itself. Both hand back the applied rewards through the optional,
 * which is empty when they return false.
 */
#include "debug/service/MetaDebugHelper.h"

#include "foundation/events/EventBus.h"
#include "meta/areas/MetaEvents.h"
#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUser.h"

namespace {

void Append(MetaDebugHelper::Rewards& to, const MetaDebugHelper::Rewards& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

bool MetaDebugHelper::TryCompleteArea(const std::shared_ptr<AreaItem>& area,
                                      std::optional<Rewards>& rewards) {
    rewards.reset();
    if (!area || area->isComplete || !area->owner)
        return false;
    LocalUser& owner = *area->owner;
    const AreaItemDescription& description = *area->itemDescription();
    Rewards applied;
    area->AddTasks(description.allTasks());
    // Walks a copy, so a change to area->tasks while rewards are applied cannot invalidate the
    // loop.
    for (const auto& task : std::vector<std::shared_ptr<MetaTask>>(area->tasks)) {
        // Finished tasks are passed over, as are finished sites below, so their rewards are not
        // applied a second time.
        if (task->isComplete)
            continue;
        task->isComplete = true;
        task->completeSeen = true;
        Append(applied, task->description->rewards.ApplyRewards(owner));
    }
    for (const auto& site : area->sites) {
        if (site->isComplete)
            continue;
        site->isUnlocked = true;
        site->isComplete = true;
        const Rewards siteRewards = site->description->completeRewards.ApplyRewards(owner);
        eventBus_.Post(this, CompleteSiteEventArgs(site.get(), siteRewards));
        Append(applied, siteRewards);
    }
    area->isComplete = true;
    const Rewards areaRewards = description.completeRewards.ApplyRewards(owner);
    eventBus_.Post(this, CompleteAreaEventArgs(area, {}, areaRewards));
    // The result lists task rewards first, then those of the sites, then the area's own.
    Append(applied, areaRewards);
    rewards = std::move(applied);
    return true;
}

bool MetaDebugHelper::TryCompleteAreaGroup(const std::shared_ptr<AreaGroupItem>& areaGroup,
                                           std::optional<Rewards>& rewards) {
    rewards.reset();
    if (!areaGroup || areaGroup->isComplete || !areaGroup->owner)
        return false;
    LocalUser& owner = *areaGroup->owner;
    const AreaGroupItemDescription& description = *areaGroup->itemDescription();
    Rewards applied;
    for (const auto& areaReference : description.areas) {
        const AreaItemDescription* areaDescription = areaReference.get();
        if (!areaDescription)
            continue;
        // An area the owner does not have yet is created, so the group can be completed before its
        // areas were started.
        auto area = owner.FindOrCreateItem<AreaItem>(*areaDescription);
        std::optional<Rewards> areaRewards;
        // An area that is already complete returns false and adds nothing; the optional is read
        // only on true.
        if (TryCompleteArea(area, areaRewards))
            Append(applied, *areaRewards);
    }
    areaGroup->isComplete = true;
    const Rewards groupRewards = description.completeRewards.ApplyRewards(owner);
    eventBus_.Post(this, CompleteAreaGroupEventArgs(areaGroup, groupRewards));
    Append(applied, groupRewards);
    rewards = std::move(applied);
    return true;
}
