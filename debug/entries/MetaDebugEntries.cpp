/*
 * Carries out the Meta tab's actions: showing a view, starting a timed event, and completing the
 * active area or area group. The view and event entries call a controller found in AssignServices
 * and then close the menu. The two completion entries look their controller up at each use, let
 * MetaDebugHelper complete the live item, and hand the rewards it reports to the debug service.
 */
#include "debug/entries/MetaDebugEntries.h"

#include "debug/service/IDebugService.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/events/TimedEventItemDescription.h"
#include "meta/events/TimedEventsController.h"
#include "ui/views/ViewManager.h"

// "Views/Shop/ShopView.prefab" gives "ShopView". Without a slash the whole address is used, and an
// address ending in a slash gives an empty name.
std::string ShowViewDebugEntry::ViewName(const std::string& address) {
    const auto slash = address.rfind('/');
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    // The dot is searched for after the folders are cut off, so a dot in a folder name does not
    // shorten the result.
    const auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void ShowViewDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    DebugEntry::AssignServices(locator);
    viewManager = locator.GetServiceOrDefault<ViewManager>();
}

void ShowViewDebugEntry::Apply() {
    if (viewManager)
        viewManager->Show(address);
    // The menu closes even when there is no view manager and nothing was shown.
    CloseDebugMenu();
}

std::string StartTimedEventDebugEntry::title() const {
    return "Start Event " + timedEventDescription->name;
}

void StartTimedEventDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    UserDebugEntry::AssignServices(locator);
    timedEventsController = locator.GetServiceOrDefault<TimedEventsController>();
}

void StartTimedEventDebugEntry::InitializeView(DebugEntryView& entryView) {
    UserDebugEntry::InitializeView(entryView);
    // The button state is worked out when the view is initialized; without a controller the button
    // stays on and Apply only closes the menu.
    ToggleButtons(!timedEventsController || !timedEventsController->hasEvent());
}

void StartTimedEventDebugEntry::Apply() {
    if (timedEventsController)
        timedEventsController->TryStartEvent(timedEventDescription);
    CloseDebugMenu();
}

void CompleteAreaDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    UserDebugEntry::AssignServices(locator);
    // Apply uses this helper without a null check, so services must be assigned before the entry
    // is applied.
    metaDebugHelper = std::make_unique<MetaDebugHelper>(*locator.GetService<EventBus>());
}

bool CompleteAreaDebugEntry::IsAvailable() const {
    // Looking the controller up on each call lets the answer follow controllers that are
    // registered or removed later.
    return UserDebugEntry::IsAvailable() && serviceLocator &&
           serviceLocator->GetServiceOrDefault<AreaController>();
}

void CompleteAreaDebugEntry::Apply() {
    auto* areas = serviceLocator ? serviceLocator->GetServiceOrDefault<AreaController>() : nullptr;
    const std::shared_ptr<AreaItem> area = areas ? areas->activeArea() : nullptr;
    std::optional<MetaDebugHelper::Rewards> rewards;
    // The order matters: the live completion runs first and fills the rewards, and the debug
    // service is called only if it succeeded. Without a debug service the area is still completed
    // live.
    if (area && metaDebugHelper->TryCompleteArea(area, rewards) && debugService)
        debugService->CompleteArea(*area->itemDescription(), *rewards);
}

void CompleteAreaGroupDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    UserDebugEntry::AssignServices(locator);
    metaDebugHelper = std::make_unique<MetaDebugHelper>(*locator.GetService<EventBus>());
}

bool CompleteAreaGroupDebugEntry::IsAvailable() const {
    return UserDebugEntry::IsAvailable() && serviceLocator &&
           serviceLocator->GetServiceOrDefault<AreaGroupController>();
}

void CompleteAreaGroupDebugEntry::Apply() {
    auto* groups = serviceLocator ? serviceLocator->GetServiceOrDefault<AreaGroupController>() : nullptr;
    const std::shared_ptr<AreaGroupItem> group = groups ? groups->activeAreaGroup() : nullptr;
    std::optional<MetaDebugHelper::Rewards> rewards;
    // As for areas, the rewards are read only after the helper reports success.
    if (group && metaDebugHelper->TryCompleteAreaGroup(group, rewards) && debugService)
        debugService->CompleteAreaGroup(*group->itemDescription(), *rewards);
}
