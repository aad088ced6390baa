/*
 * Makes the area, site, task and town descriptions known to reflection and adds a content rule
 * about how they refer to each other. The rule receives one description and a lookup by id, and
 * returns either an empty text or a message naming the ids concerned. For an area it tests the
 * task tree for a cycle; for a town it walks groups, then areas, and reports the first task or
 * site that two areas list. Registration runs once, and later calls do nothing.
 */
#include "state/meta_api/AreaDataAssets.h"

#include <map>
#include <string>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "state/items/ItemDataAssets.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/RewardRegistration.h"
#include "state/requirements/RequirementDataAssets.h"

namespace {

using Halvorn::AssetManagement::Content::ContentCheck;

// The commands find the area of a task or a site as the first held area that lists it, so the
// town gives each task and each site to one area only, and no task tree leads back into itself
// (its walk would never end).
std::string AreaProblem(const Halvorn::Descriptions::Description& description,
                        const ContentCheck::DescriptionLookup& lookup) {
    // Resolves a task through the lookup given to the rule, not through the reference itself, so
    // the check follows the content being examined. A description of another type gives null.
    const auto task = [&](const DescriptionRef<MetaTaskDescription>& ref) {
        return dynamic_cast<const MetaTaskDescription*>(lookup(ref.id()));
    };
    if (const auto* area = dynamic_cast<const AreaItemDescription*>(&description)) {
        // Filled in by HasTaskCycle and then used to name the task in the message.
        int cycleTask = 0;
        if (area->HasTaskCycle(&cycleTask, task))
            return "the task tree of area " + std::to_string(area->Id()) + " leads back to task " +
                   std::to_string(cycleTask);
        return {};
    }
    const auto* town = dynamic_cast<const TownDescription*>(&description);
    // Descriptions other than areas and towns pass without a message.
    if (!town)
        return {};
    // Each map goes from a task or site id to the first area that listed it. They are declared
    // outside the loops so that a clash between areas of different groups is found too, and kept
    // apart so that a task and a site with the same number do not clash.
    std::map<int, int> taskArea;
    std::map<int, int> siteArea;
    for (const auto& groupRef : town->areaGroups) {
        const auto* group = dynamic_cast<const AreaGroupItemDescription*>(lookup(groupRef.id()));
        // A reference that does not lead to a group is passed over, so this rule reports nothing
        // about it; the same holds for areas below.
        if (!group)
            continue;
        for (const auto& areaRef : group->areas) {
            const auto* area = dynamic_cast<const AreaItemDescription*>(lookup(areaRef.id()));
            if (!area)
                continue;
            // emplace leaves an existing entry in place and returns it, so at->second is the area
            // that came first. Task 7 found twice under area 1 passes, while task 7 under area 1
            // and then area 2 gives "task 7 is listed by areas 1 and 2".
            for (int id : area->TaskTreeIds(task))
                if (const auto [at, added] = taskArea.emplace(id, area->Id());
                    !added && at->second != area->Id())
                    return "task " + std::to_string(id) + " is listed by areas " +
                           std::to_string(at->second) + " and " + std::to_string(area->Id());
            // Sites are compared by id alone and are not looked up, so a reference takes part even
            // if no description stands behind it.
            for (const auto& site : area->sites)
                if (const auto [at, added] = siteArea.emplace(site.id(), area->Id());
                    !added && at->second != area->Id())
                    return "site " + std::to_string(site.id()) + " is listed by areas " +
                           std::to_string(at->second) + " and " + std::to_string(area->Id());
        }
    }
    return {};
}

}  // namespace

void RegisterAreaDataAssets() {
    // The initializer of a local static runs once, and a second thread arriving meanwhile waits
    // for it. Nothing called inside may call this function again, because re-entering the
    // initializer is undefined behaviour.
    static const bool registered = [] {
        // Inside the guarded block, so repeated calls do not add the rule again.
        ContentCheck::AddDescriptionRule(&AreaProblem);
        // The types below derive from item descriptions or have requirement and reward fields, so
        // those registrations are made first.
        RegisterItemDataAssets();
        RegisterRequirementDataAssets();
        RegisterRewardDataAssets();
        // The quoted text is the name reflection is given for a field, separate from the C++
        // member, so a renamed member can keep its old field name.
        engine::Reflect<MetaCustomizationDescription>("MetaCustomizationDescription")
            .Field("id", &MetaCustomizationDescription::id)
            .Field("templateReference", &MetaCustomizationDescription::templateReference);
        engine::Reflect<SiteDescription>("SiteDescription")
            .Field("id", &SiteDescription::id)
            .Field("unlockRequirement", &SiteDescription::unlockRequirement)
            .Field("unlockCosts", &SiteDescription::unlockCosts)
            .Field("unlockRewards", &SiteDescription::unlockRewards)
            .Field("completeRequirement", &SiteDescription::completeRequirement)
            .Field("completeCosts", &SiteDescription::completeCosts)
            .Field("completeRewards", &SiteDescription::completeRewards)
            .Field("defaultCustomization", &SiteDescription::defaultCustomization)
            .Field("completedCustomization", &SiteDescription::completedCustomization);
        // The unlockTasks references lead from one task to further ones, which is how a tree can
        // come back to a task it started from.
        engine::Reflect<MetaTaskDescription>("MetaTaskDescription")
            .Field("id", &MetaTaskDescription::id)
            .Field("description", &MetaTaskDescription::description)
            .Field("iconReference", &MetaTaskDescription::iconReference)
            .Field("costs", &MetaTaskDescription::costs)
            .Field("connectedSite", &MetaTaskDescription::connectedSite)
            .Field("unlockTasks", &MetaTaskDescription::unlockTasks)
            .Field("rewards", &MetaTaskDescription::rewards)
            .Field("completeDialogue", &MetaTaskDescription::completeDialogue)
            .Field("timedEvent", &MetaTaskDescription::timedEvent);
        // Base names the parent type whose registration covers the inherited fields, so no id is
        // listed here, unlike for sites, tasks and the town.
        engine::Reflect<AreaItemDescription>("AreaItemDescription")
            .Base<ItemDescription>()
            .Field("sites", &AreaItemDescription::sites)
            .Field("initialTasks", &AreaItemDescription::initialTasks)
            .Field("areaName", &AreaItemDescription::areaName)
            .Field("lockedIconReference", &AreaItemDescription::lockedIconReference)
            .Field("defaultIconReference", &AreaItemDescription::defaultIconReference)
            .Field("completedIconReference", &AreaItemDescription::completedIconReference)
            .Field("areaTemplateReference", &AreaItemDescription::areaTemplateReference)
            .Field("unlockRequirement", &AreaItemDescription::unlockRequirement)
            .Field("unlockCosts", &AreaItemDescription::unlockCosts)
            .Field("unlockRewards", &AreaItemDescription::unlockRewards)
            .Field("completeRequirement", &AreaItemDescription::completeRequirement)
            .Field("completeCosts", &AreaItemDescription::completeCosts)
            .Field("completeRewards", &AreaItemDescription::completeRewards);
        engine::Reflect<AreaGroupItemDescription>("AreaGroupItemDescription")
            .Base<ItemDescription>()
            .Field("areas", &AreaGroupItemDescription::areas)
            .Field("completeRewards", &AreaGroupItemDescription::completeRewards)
            .Field("townName", &AreaGroupItemDescription::townName);
        engine::Reflect<TownDescription>("TownDescription")
            .Field("id", &TownDescription::id)
            .Field("areaGroups", &TownDescription::areaGroups);
        // Adds no fields of its own; the entry makes the type known by name and ties it to its
        // base.
        engine::Reflect<DecorationItemDescription>("DecorationItemDescription").Base<ItemDescription>();
        // The value only gives the static something to hold; the work is done by the calls above.
        return true;
    }();
    (void)registered;
}
