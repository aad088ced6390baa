/*
 * Turns areas, tasks, costs and rewards of the meta-game into analytics events, ready to be sent.
 * The functions keep no state: each makes a new event, fills in its parameters and hands it to the
 * caller, here MetaAnalyticsObserver. Both task events share one set of common parameters, and the
 * completion events leave their product lists to PurchasesAnalyticsEventExtensions.
 */
#include "services/analytics/meta/MetaAnalyticsEventFactory.h"

#include "services/analytics/products/PurchasesAnalyticsEventExtensions.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/AreaItems.h"

namespace {
using P = AnalyticsEventParameter;
}

MetaAnalyticsEventFactory::Event MetaAnalyticsEventFactory::CreateAreaUnlocked(const AreaItem& area) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::areaUnlocked);
    // An area without a description still gives an event, with an empty name and 0 tasks.
    const AreaItemDescription* description = area.itemDescription();
    // This one event names the area by its asset; the others by its areaName field.
    e->AddParam(P::areaName, description ? description->name : std::string());
    e->AddParam(P::tasksInArea, description ? static_cast<int>(description->allTasks().size()) : 0);
    return e;
}

// Keeps the area and task parameters the same in the unlocked and completed events. The progress
// is read from the area at the moment of the call.
void MetaAnalyticsEventFactory::SetCommonTaskParams(AnalyticsEvent& e, const AreaItem& area,
                                                    const MetaTaskDescription& task) {
    const AreaItemDescription* description = area.itemDescription();
    e.AddParam(P::areaName, description ? description->areaName : std::string());
    e.AddParam(P::areaProgress, area.progress());
    e.AddParam(P::taskID, task.id);
    e.AddParam(P::taskName, task.name);
}

MetaAnalyticsEventFactory::Event MetaAnalyticsEventFactory::CreateTaskUnlocked(const AreaItem& area,
                                                                               const MetaTask& task) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::taskUnlocked);
    // Without a description the event is returned with its name alone. It is not null, so the
    // observer's Send does not drop it.
    if (!task.description)
        return e;
    SetCommonTaskParams(*e, area, *task.description);
    // The stars are the count of the task's first cost, worked out for the area's owner; a task
    // without costs reports 0.
    const CostDescription* first = task.description->costs.first();
    e->AddParam(P::stars, first ? first->GetCount(area.owner) : 0);
    return e;
}

MetaAnalyticsEventFactory::Event MetaAnalyticsEventFactory::CreateTaskCompleted(
    const AreaItem& area, const ResourceCostList& costs, const Rewards& rewards,
    const MetaTaskDescription& task) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::taskCompleted);
    SetCommonTaskParams(*e, area, task);
    PurchasesAnalyticsEventExtensions::SetProductsReceived(*e, rewards);
    PurchasesAnalyticsEventExtensions::SetProductsSpent(*e, costs);
    return e;
}

// Needs only the description, since the observer may have no area item to give when an area is
// completed. That is also why no progress is reported.
MetaAnalyticsEventFactory::Event MetaAnalyticsEventFactory::CreateAreaCompleted(
    const AreaItemDescription& area, const ResourceCostList& costs, const Rewards& rewards) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::areaCompleted);
    e->AddParam(P::areaName, area.areaName);
    PurchasesAnalyticsEventExtensions::SetProductsReceived(*e, rewards);
    PurchasesAnalyticsEventExtensions::SetProductsSpent(*e, costs);
    return e;
}
