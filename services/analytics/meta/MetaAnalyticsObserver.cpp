/*
 * Listens on the event bus for areas and tasks being unlocked or completed and passes each success
 * on as analytics events. AssignServices finds the suite and the bus and subscribes four handlers;
 * a handler checks its arguments, has MetaAnalyticsEventFactory build the events and gives them to
 * Send. The subscriptions belong to the stored bus, so Unsubscribe has to run before that
 * reference is replaced or the component goes away.
 */
#include "services/analytics/meta/MetaAnalyticsObserver.h"

#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/MetaEvents.h"
#include "services/analytics/meta/MetaAnalyticsEventFactory.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/AreaItems.h"

void MetaAnalyticsObserver::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    // Must come before eventBus_ is overwritten, since Unsubscribe works on the stored bus and
    // could no longer reach the old one.
    Unsubscribe();
    analyticsSuite_ = serviceLocator.GetServiceOrDefault<AnalyticsSuite>();
    eventBus_ = serviceLocator.GetServiceOrDefault<EventBus>();
    if (!eventBus_)
        return;
    eventBus_->Subscribe(this, &MetaAnalyticsObserver::OnUnlockArea);
    eventBus_->Subscribe(this, &MetaAnalyticsObserver::OnCompleteArea);
    eventBus_->Subscribe(this, &MetaAnalyticsObserver::OnCompleteTask);
    eventBus_->Subscribe(this, &MetaAnalyticsObserver::OnUnlockAreaGroup);
}

void MetaAnalyticsObserver::OnDestroy() {
    Unsubscribe();
}

void MetaAnalyticsObserver::ReleaseServices() {
    Unsubscribe();
    analyticsSuite_ = nullptr;
}

void MetaAnalyticsObserver::Unsubscribe() {
    // Empty when nothing was subscribed or the bus is already gone. Clearing the reference at the
    // end makes a second call do nothing.
    if (!eventBus_)
        return;
    eventBus_->Unsubscribe(this, &MetaAnalyticsObserver::OnUnlockArea);
    eventBus_->Unsubscribe(this, &MetaAnalyticsObserver::OnCompleteArea);
    eventBus_->Unsubscribe(this, &MetaAnalyticsObserver::OnCompleteTask);
    eventBus_->Unsubscribe(this, &MetaAnalyticsObserver::OnUnlockAreaGroup);
    eventBus_ = nullptr;
}

// Drops the event when there is no suite. The suite gets a reference, and the event itself does
// not outlive this call.
void MetaAnalyticsObserver::Send(std::unique_ptr<AnalyticsEvent> analyticsEvent) {
    if (analyticsEvent && analyticsSuite_)
        analyticsSuite_->Send(*analyticsEvent);
}

// The area goes first, then its open tasks: an area with two active tasks sends three events.
void MetaAnalyticsObserver::SendAreaUnlocked(const AreaItem& area) {
    Send(MetaAnalyticsEventFactory::CreateAreaUnlocked(area));
    for (const auto& task : area.activeTasks())
        if (task)
            Send(MetaAnalyticsEventFactory::CreateTaskUnlocked(area, *task));
}

void MetaAnalyticsObserver::OnUnlockArea(engine::Object*, const UnlockAreaEventArgs& args) {
    if (args.status == ResultStatus::Success && args.area)
        SendAreaUnlocked(*args.area);
}

void MetaAnalyticsObserver::OnUnlockAreaGroup(engine::Object*, const UnlockAreaGroupEventArgs& args) {
    if (args.status == ResultStatus::Success && args.area)
        SendAreaUnlocked(*args.area);
}

// The arguments carry no status to test here, only the parts the event cannot be built without.
// The completed task is sent before the tasks it opened.
void MetaAnalyticsObserver::OnCompleteTask(engine::Object*, const CompleteTaskSuccessEventArgs& args) {
    if (!args.area || !args.task || !args.task->description)
        return;
    Send(MetaAnalyticsEventFactory::CreateTaskCompleted(*args.area, args.costs, args.rewards,
                                                        *args.task->description));
    for (const auto& unlocked : args.unlockedTasks)
        if (unlocked)
            Send(MetaAnalyticsEventFactory::CreateTaskUnlocked(*args.area, *unlocked));
}

void MetaAnalyticsObserver::OnCompleteArea(engine::Object*, const CompleteAreaEventArgs& args) {
    if (args.status != ResultStatus::Success)
        return;
    // The areaDescription in the arguments is used only when there is no area. An area whose own
    // description is null sends nothing.
    const AreaItemDescription* description = args.area ? args.area->itemDescription() : args.areaDescription;
    if (description)
        Send(MetaAnalyticsEventFactory::CreateAreaCompleted(*description, args.costs, args.rewards));
}
