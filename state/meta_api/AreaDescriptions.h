#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/content/AssetReference.h"
#include "state/context/DescriptionRef.h"
#include "state/context/IAreaItem.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/RewardsDescription.h"
#include "state/requirements/Requirement.h"

// The balance data of the meta game: the town, its area groups, their areas, the sites of an
// area and the tree of tasks the player pays for with stars. Arrays keep the order balance data
// lists them in, which is the order of play.

class AreaItem;
class Site;
class TimedEventItemDescription;

// One look of a site: the template that shows it.
class MetaCustomizationDescription : public Halvorn::Descriptions::Description {
  public:
    // Its root may carry a MetaCustomizationRenderer that plays the change of look.
    mutable Halvorn::AssetManagement::AssetReference templateReference;
};

// A spot of an area that is restored and changes its look.
class SiteDescription : public Halvorn::Descriptions::Description {
  public:
    // Null: no requirement.
    std::shared_ptr<Requirement> unlockRequirement;
    CostsDescription unlockCosts;
    RewardsDescription unlockRewards;
    std::shared_ptr<Requirement> completeRequirement;
    CostsDescription completeCosts;
    RewardsDescription completeRewards;
    // The look before and after completion; none shows nothing for that state.
    DescriptionRef<MetaCustomizationDescription> defaultCustomization;
    DescriptionRef<MetaCustomizationDescription> completedCustomization;

    // A new site of this description belonging to `area`.
    virtual std::shared_ptr<Site> CreateSite(AreaItem& area) const;
};

// A task of an area, paid for in stars.
class MetaTaskDescription : public Halvorn::Descriptions::Description {
  public:
    // The task's text.
    std::string description;
    mutable Halvorn::AssetManagement::AssetReference iconReference;
    CostsDescription costs;
    // The site that completing the task completes; may be none.
    DescriptionRef<SiteDescription> connectedSite;
    // The tasks that become available when this one is completed.
    std::vector<DescriptionRef<MetaTaskDescription>> unlockTasks;
    RewardsDescription rewards;
    // The dialogue sequence played after the task's rewards; empty for none.
    mutable Halvorn::AssetManagement::AssetReference completeDialogue;
    // A timed event started after the task; may be none.
    DescriptionRef<TimedEventItemDescription> timedEvent;
};

// A room of an area group, held by the player as an item once unlocked.
class AreaItemDescription : public ItemDescription, public IAreaItemDescription {
  public:
    std::vector<DescriptionRef<SiteDescription>> sites;
    // The tasks held as soon as the area is unlocked.
    std::vector<DescriptionRef<MetaTaskDescription>> initialTasks;
    std::string areaName;
    mutable Halvorn::AssetManagement::AssetReference lockedIconReference;
    mutable Halvorn::AssetManagement::AssetReference defaultIconReference;
    mutable Halvorn::AssetManagement::AssetReference completedIconReference;
    // The area's template: an AreaRenderer at the root, one SiteRenderer per site below it.
    mutable Halvorn::AssetManagement::AssetReference areaTemplateReference;
    std::shared_ptr<Requirement> unlockRequirement;
    CostsDescription unlockCosts;
    RewardsDescription unlockRewards;
    std::shared_ptr<Requirement> completeRequirement;
    CostsDescription completeCosts;
    RewardsDescription completeRewards;

    // The whole task tree: the initial tasks, then depth first the tasks each task unlocks,
    // each task once at its first place. Built on first use and kept.
    const std::vector<const MetaTaskDescription*>& allTasks() const;
    // The task of the tree with that id; none (and false) when the tree lacks it.
    bool TryGetTask(int taskId, const MetaTaskDescription*& taskDescription) const;
    bool HasTask(int taskId) const override;
    bool HasTask(const MetaTaskDescription& taskDescription) const { return HasTask(taskDescription.Id()); }
    bool HasSite(int siteId) const;
    // The descriptions of `sites` that resolve, in order.
    std::vector<const SiteDescription*> siteDescriptions() const;

    std::shared_ptr<BaseItem> CreateItem() const override;
    // One site per element of `sites`, in order, each made by its description.
    virtual std::vector<std::shared_ptr<Site>> CreateSites(AreaItem& area) const;

    // Finds a task by id (the content check resolves through the bundle it checks).
    using TaskLookup = std::function<const MetaTaskDescription*(const DescriptionRef<MetaTaskDescription>&)>;
    // Whether the task tree leads back to a task already on the way to it (balance data must not
    // do so); `cycleTask` names the first task found that closes one.
    bool HasTaskCycle(int* cycleTask = nullptr, const TaskLookup& lookup = nullptr) const;
    // Every task id of the tree, each once, walked with the lookup (or the references themselves).
    std::vector<int> TaskTreeIds(const TaskLookup& lookup = nullptr) const;

  private:
    mutable std::vector<const MetaTaskDescription*> allTasks_;
    mutable bool allTasksBuilt_ = false;
};

// A district of the town: an ordered list of areas.
class AreaGroupItemDescription : public ItemDescription {
  public:
    std::vector<DescriptionRef<AreaItemDescription>> areas;
    RewardsDescription completeRewards;
    std::string townName;

    std::shared_ptr<BaseItem> CreateItem() const override;
    virtual bool HasArea(const AreaItemDescription& areaDescription) const;
    // The area after the first one with that id; none when it is the last or not in the group.
    virtual const AreaItemDescription* GetNextAreaDescription(
        const AreaItemDescription& areaDescription) const;
};

// The town: its area groups in the order of play. Not an item.
class TownDescription : public Halvorn::Descriptions::Description {
  public:
    std::vector<DescriptionRef<AreaGroupItemDescription>> areaGroups;
};

// A decoration the player buys through the cost component of its item description.
class DecorationItemDescription : public ItemDescription {};
