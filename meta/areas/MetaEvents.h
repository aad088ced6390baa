/*
 * Payloads for the outcomes of unlocking and completing areas, groups, sites and tasks, plus the
 * signatures of three engine events. In the types that have a status, the chosen constructor sets
 * it, so a listener should read status before using a pointer that the failure form leaves empty.
 * Tasks put the two outcomes in separate types instead, and a listener tells them apart by the
 * type it receives.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/events/IEventArgs.h"
#include "state/commands/IValidationService.h"
#include "state/commands/ResultStatus.h"
#include "state/costs/CostDescription.h"
#include "state/meta_api/AreaItems.h"

// What the meta game's controllers and commands post on the event bus about their results.
// Success forms carry the changed items; failure forms the description and why.

using MetaRewards = IValidationService::Rewards;

class UnlockAreaEventArgs : public IEventArgs {
  public:
    // A failed unlock carries neither the area nor a reason; status is all a listener learns.
    UnlockAreaEventArgs() : status(ResultStatus::Fail) {}
    explicit UnlockAreaEventArgs(std::shared_ptr<AreaItem> area)
        : status(ResultStatus::Success), area(std::move(area)) {}

    // Both constructors replace Unknown, so it is never seen in a newly built event.
    ResultStatus status = ResultStatus::Unknown;
    std::shared_ptr<AreaItem> area;
};

class UnlockAreaGroupEventArgs : public IEventArgs {
  public:
    UnlockAreaGroupEventArgs(std::shared_ptr<AreaGroupItem> areaGroup, std::shared_ptr<AreaItem> area);
    // The description is held as a plain pointer that the event does not own, so it must outlive
    // the event and any copy of it.
    explicit UnlockAreaGroupEventArgs(const AreaGroupItemDescription* areaGroupDescription)
        : status(ResultStatus::Fail), areaGroupDescription(areaGroupDescription) {}

    ResultStatus status = ResultStatus::Unknown;
    // Empty on failure; use areaGroupDescription to identify the group in both outcomes.
    std::shared_ptr<AreaGroupItem> areaGroup;
    const AreaGroupItemDescription* areaGroupDescription = nullptr;
    // The group's first area, unlocked with it.
    std::shared_ptr<AreaItem> area;
};

class CompleteAreaEventArgs : public IEventArgs {
  public:
    CompleteAreaEventArgs(std::shared_ptr<AreaItem> area, ResourceCostList costs, MetaRewards rewards);
    CompleteAreaEventArgs(const AreaItemDescription* areaDescription, CompleteAreaFailReason failReason)
        : status(ResultStatus::Fail), areaDescription(areaDescription), failReason(failReason) {}

    ResultStatus status = ResultStatus::Unknown;
    // Empty on failure. On success the event shares ownership, so the item stays alive while a
    // listener holds a copy.
    std::shared_ptr<AreaItem> area;
    // What was paid and what was applied.
    ResourceCostList costs;
    MetaRewards rewards;
    // Must stay declared after area: members are initialized in declaration order, and the success
    // constructor reads the stored area to fill this one.
    const AreaItemDescription* areaDescription = nullptr;
    // Stays None on success, because only the failure constructor sets it.
    CompleteAreaFailReason failReason = CompleteAreaFailReason::None;
};

class CompleteAreaGroupEventArgs : public IEventArgs {
  public:
    CompleteAreaGroupEventArgs(std::shared_ptr<AreaGroupItem> areaGroup, MetaRewards rewards);
    CompleteAreaGroupEventArgs(const AreaGroupItemDescription* areaGroupDescription,
                               CompleteAreaGroupFailReason failReason)
        : status(ResultStatus::Fail), areaGroupDescription(areaGroupDescription), failReason(failReason) {}

    ResultStatus status = ResultStatus::Unknown;
    std::shared_ptr<AreaGroupItem> areaGroup;
    // Filled from areaGroup on success, so it has to be declared after it.
    const AreaGroupItemDescription* areaGroupDescription = nullptr;
    MetaRewards rewards;
    CompleteAreaGroupFailReason failReason = CompleteAreaGroupFailReason::None;
};

class CompleteSiteEventArgs : public IEventArgs {
  public:
    // A null site is accepted and gives a null description, yet status is still Success.
    CompleteSiteEventArgs(Site* site, MetaRewards rewards)
        : status(ResultStatus::Success),
          site(site),
          siteDescription(site ? site->description : nullptr),
          rewards(std::move(rewards)) {}
    CompleteSiteEventArgs(const SiteDescription* siteDescription, CompleteSiteFailReason failReason)
        : status(ResultStatus::Fail), siteDescription(siteDescription), failReason(failReason) {}

    ResultStatus status = ResultStatus::Unknown;
    // Not shared ownership, unlike the areas above: keeping the event does not keep the site
    // alive. Null on failure.
    Site* site = nullptr;
    const SiteDescription* siteDescription = nullptr;
    MetaRewards rewards;
    CompleteSiteFailReason failReason = CompleteSiteFailReason::None;
};

// The only form of a completed task; it has no status.
class CompleteTaskSuccessEventArgs : public IEventArgs {
  public:
    // Arguments are taken by value and moved into place, so a caller that is done with its lists
    // can move them in and avoid copying.
    CompleteTaskSuccessEventArgs(std::shared_ptr<AreaItem> area, std::shared_ptr<MetaTask> task,
                                 ResourceCostList costs, std::vector<std::shared_ptr<MetaTask>> unlockedTasks,
                                 MetaRewards rewards)
        : area(std::move(area)),
          task(std::move(task)),
          costs(std::move(costs)),
          unlockedTasks(std::move(unlockedTasks)),
          rewards(std::move(rewards)) {}

    std::shared_ptr<AreaItem> area;
    std::shared_ptr<MetaTask> task;
    ResourceCostList costs;
    // The tasks the completion added.
    std::vector<std::shared_ptr<MetaTask>> unlockedTasks;
    MetaRewards rewards;
};

class CompleteTaskFailedEventArgs : public IEventArgs {
  public:
    CompleteTaskFailedEventArgs(const MetaTaskDescription* taskDescription, CompleteTaskFailReason reason)
        : taskDescription(taskDescription), reason(reason) {}

    const MetaTaskDescription* taskDescription = nullptr;
    // The constructor requires a reason, so Unknown remains only if the caller passes it.
    CompleteTaskFailReason reason = CompleteTaskFailReason::Unknown;
};

// (old area, new area)
using AreaChangedDelegate = engine::Event<const std::shared_ptr<AreaItem>&, const std::shared_ptr<AreaItem>&>;
// (site, rewards)
using SiteDelegate = engine::Event<Site*, const MetaRewards&>;
// (decoration item)
using DecorationDelegate = engine::Event<const std::shared_ptr<BaseItem>&>;
