/*
 * Adds the screen name and the board's type to a button's event, looking the board up again for
 * each event so that the values follow the board on display at that moment.
 */
#include "services/analytics/ui/BoardUIAnalyticsEventTrigger.h"

#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/views/BoardDisplay.h"
#include "engine/core/EnumNames.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/main/MainController.h"
#include "state/analytics/AnalyticsEvent.h"

void BoardUIAnalyticsEventTrigger::AssignServices(Halvorn::IServiceLocator& locator) {
    UIAnalyticsEventTrigger::AssignServices(locator);
    // Not owned: the locator has to outlive its use here or be replaced by a new injection.
    serviceLocator = &locator;
}

void BoardUIAnalyticsEventTrigger::AddParameters(AnalyticsEvent& analyticsEvent) {
    // A trigger put on after injection asks the running app.
    Halvorn::IServiceLocator* locator = serviceLocator;
    if (!locator && MainController::instance())
        locator = MainController::instance()->serviceLocator();
    const BoardDisplay* display = locator ? locator->GetServiceOrDefault<BoardDisplay>() : nullptr;
    const auto* shown = display ? dynamic_cast<const BoardItem*>(display->boardItem()) : nullptr;
    const BoardItemDescription* description = shown ? shown->boardItemDescription() : nullptr;
    // Any link can be absent: the locator, the display, an item of the BoardItem type or its
    // description. The event then gets neither parameter, so the screen name is not added without
    // a board type.
    if (!description)
        return;
    analyticsEvent.AddParam(AnalyticsEventParameter::UIType, PLAY_BOARD);
    analyticsEvent.AddParam(AnalyticsEventParameter::boardType,
                            std::string(engine::EnumMemberName(description->boardType)));
}
