#include "board/templates/ItemFeatureParts.h"

#include "board/consumables/ConsumableBehaviour.h"
#include "board/gestures/TapListener.h"
#include "board/producers/ProducerBehaviourController.h"
#include "board/templates/SlotViewTemplate.h"
#include "board/timers/SkipProducerAppointmentBehaviour.h"
#include "engine/ui/Text.h"
#include "ui/items/CostDisplay.h"
#include "ui/labels/CountLabel.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

namespace ItemFeatureParts {
namespace {

constexpr const char* kConsumable = "Consumable";
constexpr const char* kProducer = "Producer";
constexpr const char* kProducerSkip = "ProducerSkip";

// A tap on the selected slot of a consumable uses it up.
void Consumable(SlotViewTemplate::Parts& parts) {
    auto* behaviour = parts.item.object()->AddComponent<ConsumableBehaviour>();
    behaviour->slotDisplay = parts.slotDisplay;
    behaviour->tapListener = parts.root.object()->GetComponent<TapListener>();
}

// The producer's behaviour controller, on its own object under the item view: active only while
// the slot holds a producer, it makes the producer's behaviour there.
void Producer(SlotViewTemplate::Parts& parts) {
    auto* controller = parts.item.Child("Producer").object()->AddComponent<ProducerBehaviourController>();
    controller->slotDisplay = parts.slotDisplay;
    controller->purchaseViewReference = PurchaseView::kTemplate;
}

// The skip button along the bottom of the slot, with the price of finishing the producer's
// running timer at once.
void ProducerSkip(SlotViewTemplate::Parts& parts) {
    engine::UiNode holder = parts.root.Child("Skip");
    holder.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 38).At(0, 2);
    auto* skip = holder.object()->AddComponent<SkipProducerAppointmentBehaviour>();
    skip->notEnoughGemsMessageId = "NotEnoughCash";
    engine::UiNode button = ViewStyle::LocalizedButton(holder, "Button", "UI_Skip");
    button.Stretch(4, 4, 0, 0);
    button.OnClick(skip, &SkipProducerAppointmentBehaviour::SkipRecharge);
    engine::UiNode price = button.Row("Price", 2);
    price.Anchors({1, 0}, {1, 1})
        .Pivot({1, 0.5f})
        .Size(44, 0)
        .ChildAlignment(engine::TextAnchor::MiddleRight);
    engine::UiNode icon = price.Child("Icon");
    icon.Preferred(18, 18);
    engine::UiNode count = ViewStyle::Label(price, "Count", "", HouseStyle::TextRole::Number);
    count.Preferred(24, 30);
    auto* cost = price.object()->AddComponent<CostDisplay>();
    cost->iconContainer = icon.object()->transform();
    auto* label = count.object()->AddComponent<CountLabel>();
    label->label = count.Get<engine::TextGraphic>();
    cost->countLabel = label;
    skip->costDisplay = cost;
    skip->skipButton = button.object();
    button.object()->SetActive(false);
}

}  // namespace

void Add() {
    SlotViewTemplate::AddPart(kConsumable, &Consumable);
    SlotViewTemplate::AddPart(kProducer, &Producer);
    SlotViewTemplate::AddPart(kProducerSkip, &ProducerSkip);
}

void Remove() {
    SlotViewTemplate::RemovePart(kConsumable);
    SlotViewTemplate::RemovePart(kProducer);
    SlotViewTemplate::RemovePart(kProducerSkip);
}

}  // namespace ItemFeatureParts
