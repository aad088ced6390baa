/*
 * Widens the top bar's "Energy" counter with a column that stacks a countdown label over a refill
 * button. Add hands Build to the board template, and Build finds the counter by name, lays the
 * column out, then puts the components on it and links them. The recharge display holds both the
 * button and the timer, while the item display is tied to the oil's description through the
 * initializer.
 */
#include "content/board/EnergyRefillPart.h"

#include "board/recharges/RechargeableComponentDisplay.h"
#include "board/timers/AppointmentDisplay.h"
#include "content/board/BoardGameViewTemplate.h"
#include "engine/ui/Text.h"
#include "state/costs/BalanceData.h"
#include "state/items/ItemIdConstants.h"
#include "ui/items/ItemDisplay.h"
#include "ui/items/ItemDisplayAutoInitializer.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

namespace EnergyRefillPart {
namespace {

void Build(BoardGameViewTemplate::Parts& parts) {
    engine::GameObject* counter = parts.hud.object()->Find("Energy");
    const ItemDescription* oil = FindBalanceData<ItemDescription>(ItemIdConstants::ENERGY_ID);
    // Checked before anything is created, so a missing counter or description leaves the bar as it
    // was.
    if (!counter || !oil)
        return;
    engine::UiNode node(counter);
    node.Preferred(BoardGameViewTemplate::kCounterWidth + 4 + BoardGameViewTemplate::kRefillWidth, 64);
    // It keeps its width on a wide screen too: the bar's room left over stays at its end.
    node.Flexible(0, -1);
    // The countdown over the refill button, beside the amount (a run of oil is two minutes).
    engine::UiNode column = node.Column("RefillColumn", 2);
    // The contents fit the 64 units of height: 24 for the countdown, 2 of spacing and 36 for the
    // button make 62.
    column.Preferred(BoardGameViewTemplate::kRefillWidth, 64)
        .ChildAlignment(engine::TextAnchor::MiddleCenter);
    engine::UiNode countdown = ViewStyle::Label(column, "Countdown", "", HouseStyle::TextRole::Small);
    countdown.Preferred(BoardGameViewTemplate::kRefillWidth, 24);
    countdown.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    countdown.Get<engine::TextGraphic>()->SetFontSize(15);
    countdown.Get<engine::TextGraphic>()->wrap = false;
    auto* timer = countdown.object()->AddComponent<AppointmentDisplay>();
    timer->timeText = countdown.Get<engine::TextGraphic>();
    timer->refreshStep = 0.5f;
    engine::UiNode refill = ViewStyle::LocalizedButton(column, "Refill", "UI_Refill");
    refill.Preferred(BoardGameViewTemplate::kRefillWidth, 36);
    if (engine::GameObject* label = refill.object()->Find("Label")) {
        engine::UiNode(label).Stretch(4, 2, 4, 2);
        if (auto* text = label->GetComponent<engine::TextGraphic>()) {
            text->SetFontSize(16);
            // A long translation shrinks from 16 down to 11 at the least instead of widening the
            // button.
            text->overflow = engine::TextOverflow::Shrink;
            text->minFontSize = 11;
        }
    }
    auto* display = counter->AddComponent<RechargeableComponentDisplay>();
    display->purchaseButton = refill.object();
    display->purchaseViewReference = PurchaseView::kTemplate;
    display->appointmentDisplay = timer;
    refill.OnClick(display, &RechargeableComponentDisplay::OpenPurchaseView);
    // The display keeps the object itself as purchaseButton, so it still reaches the button while
    // this is inactive.
    refill.object()->SetActive(false);
    auto* item = counter->AddComponent<ItemDisplay>();
    auto* binder = counter->AddComponent<ItemDisplayAutoInitializer>();
    binder->itemDisplay = item;
    binder->itemDescription = oil;
}

}  // namespace

void Add() {
    BoardGameViewTemplate::AddPartForEveryBoard("EnergyRefill", &Build);
}

}  // namespace EnergyRefillPart
