#include "state/meta_api/AreaDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "state/items/ItemDataAssets.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/RewardRegistration.h"
#include "state/requirements/RequirementDataAssets.h"

void RegisterAreaDataAssets() {
    static const bool registered = [] {
        RegisterItemDataAssets();
        RegisterRequirementDataAssets();
        RegisterRewardDataAssets();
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
        engine::Reflect<DecorationItemDescription>("DecorationItemDescription").Base<ItemDescription>();
        return true;
    }();
    (void)registered;
}
