// The Firefly Festival's game view: the board game view on the event's meadow, its strip holding
// the event bar in place of the orders, with an order manager that the meadow leaves idle.
#include "board/loading/BoardLoader.h"
#include "content/board/BoardGameViewTemplate.h"
#include "content/board/BoardTemplates.h"
#include "engine/scene/PrefabRegistry.h"
#include "meta/events/views/TimedEventTemplates.h"
#include "meta/events/views/TimedEventWidgets.h"
#include "meta/orderviews/OrderTemplates.h"

namespace BoardTemplates {
namespace {

constexpr int kFireflyMeadow = 89001;

std::unique_ptr<engine::GameObject> FireflyFestivalGameView() {
    return BoardGameViewTemplate::BuildOtherBoard(
        "FireflyFestivalGameView", kFireflyMeadow,
        [](engine::GameObject& root) { return root.AddComponent<TimedEventGameView>(); },
        [](BoardGameViewTemplate::Parts& parts) {
            TimedEventTemplates::AddEventBar(parts.orders, static_cast<TimedEventGameView*>(parts.view));
            if (parts.area.loader) {
                engine::UiNode idle = parts.orders.Child("IdleOrders");
                OrderTemplates::BuildStrip(idle, *parts.area.loader);
            }
        });
}

}  // namespace

void RegisterEventGameViews() {
    engine::PrefabRegistry::Register(TimedEventTemplates::kFireflyFestivalGameView, FireflyFestivalGameView);
}

}  // namespace BoardTemplates
