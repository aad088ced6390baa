/*
 * Defines builders that each hang one feature's objects and components on a slot view under
 * construction, and registers them by name with the slot view template. A builder receives the
 * half-built view in its parts and attaches either to the root or to the item view, linking
 * components through their public fields. It relies on the slot's own parts being there already,
 * which holds because added parts run last. Recipe ingredients are separate: they have a template
 * of their own, which the recipe part names by its address.
 */
#include "board/templates/ItemFeatureParts.h"

#include "board/consumables/ConsumableBehaviour.h"
#include "board/gestures/TapListener.h"
#include "board/producers/ProducerBehaviourController.h"
#include "board/producers/ProducerDisplays.h"
#include "board/producers/RecipeDisplay.h"
#include "board/templates/SlotViewTemplate.h"
#include "board/timers/AppointmentDisplay.h"
#include "board/timers/SkipProducerAppointmentBehaviour.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/items/CostDisplay.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/labels/CountLabel.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

namespace ItemFeatureParts {
namespace {

// These names are the keys under which parts are added and removed, so Add and Remove must use the
// same ones.
constexpr const char* kConsumable = "Consumable";
constexpr const char* kProducer = "Producer";
constexpr const char* kProducerSkip = "ProducerSkip";
constexpr const char* kRecipe = "Recipe";
constexpr const char* kProducerMarks = "ProducerMarks";
// Both the side of an ingredient and the height of the recipe row, so the two change together.
constexpr float kIngredientSize = 30;

// A tap on the selected slot of a consumable uses it up.
void Consumable(SlotViewTemplate::Parts& parts) {
    auto* behaviour = parts.item.object()->AddComponent<ConsumableBehaviour>();
    behaviour->slotDisplay = parts.slotDisplay;
    // The slot's own gestures have put the tap listener on the root by the time this part runs;
    // built earlier, the lookup would find none.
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
    // Anchored to the bottom edge: as wide as the slot, 30 high and raised by 2.
    holder.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 30).At(0, 2);
    auto* skip = holder.object()->AddComponent<SkipProducerAppointmentBehaviour>();
    skip->notEnoughGemsMessageId = "NotEnoughCash";
    engine::UiNode button = ViewStyle::LocalizedButton(holder, "Button", "UI_Skip");
    button.Stretch(2, 2, 0, 0);
    button.OnClick(skip, &SkipProducerAppointmentBehaviour::SkipRecharge);
    // The label on the left, the price on the right: small, to fit a slot.
    if (engine::GameObject* labelObject = button.object()->Find("Label")) {
        engine::UiNode label(labelObject);
        // The anchors are fractions of the button: on one 100 wide the label spans 0 to 62 and the
        // price 60 to 100. Size zero adds nothing to the anchored area.
        label.Anchors({0, 0}, {0.62f, 1}).Size(0, 0);
        if (auto* text = labelObject->GetComponent<engine::TextGraphic>())
            text->SetFontSize(15);
    }
    engine::UiNode price = button.Row("Price", 1);
    price.Anchors({0.6f, 0}, {1, 1}).Size(0, 0).ChildAlignment(engine::TextAnchor::MiddleCenter);
    engine::UiNode icon = price.Child("Icon");
    icon.Preferred(14, 14);
    engine::UiNode count = ViewStyle::Label(price, "Count", "", HouseStyle::TextRole::Small);
    count.Preferred(14, 24);
    count.Get<engine::TextGraphic>()->SetFontSize(15);
    auto* cost = price.object()->AddComponent<CostDisplay>();
    cost->iconContainer = icon.object()->transform();
    auto* label = count.object()->AddComponent<CountLabel>();
    // The count label writes into the text beside it on the same object, and the cost display
    // reaches that text only through the count label.
    label->label = count.Get<engine::TextGraphic>();
    cost->countLabel = label;
    skip->costDisplay = cost;
    skip->skipButton = button.object();
    // Only the button is hidden. The holder stays active, so the behaviour on it can keep running
    // while its button is not shown.
    button.object()->SetActive(false);
}

// One ingredient of a recipe: its picture and "given/required" under it.
std::unique_ptr<engine::GameObject> Ingredient() {
    // The returned pointer owns the whole ingredient; the node below is only a handle for building
    // on it.
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("Ingredient");
    engine::UiNode node(root.get());
    node.Preferred(kIngredientSize, kIngredientSize);
    node.object()->AddComponent<ItemDescriptionDisplay>();
    engine::UiNode picture = node.Child("Picture").Stretch();
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    picture.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    // The picture starts hidden, while the description display on the root stays active.
    picture.object()->SetActive(false);
    engine::UiNode counter = ViewStyle::Label(node, "Counter", "", HouseStyle::TextRole::Number);
    // The pivot is the counter's top edge and the anchor the ingredient's bottom edge, so the text
    // hangs below the picture, raised by 2. The width adds 12 to the ingredient's own: 30 + 12 =
    // 42, room for longer counts.
    counter.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 1}).Size(12, 16).At(0, 2);
    counter.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    counter.Get<engine::TextGraphic>()->raycastTarget = false;
    return root;
}

// The ingredients a mixer still waits for, along the top of its slot.
void Recipe(SlotViewTemplate::Parts& parts) {
    engine::UiNode recipe = parts.item.Row("Recipe", 2);
    recipe.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, kIngredientSize).At(0, -2);
    recipe.ChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* display = recipe.object()->AddComponent<RecipeDisplay>();
    auto* group = recipe.object()->AddComponent<ItemDescriptionGroupDisplay>();
    // The group holds the template's address, not an object, so the template must be registered
    // under it before ingredients are made.
    group->itemDisplayTemplate = kIngredientTemplate;
    display->itemDescriptionGroupDisplay = group;
    recipe.object()->SetActive(false);
}

// The timer of an empty producer along the bottom of its slot, and the dot of one with units.
void ProducerMarks(SlotViewTemplate::Parts& parts) {
    engine::UiNode timer = parts.item.Child("ProducerTimer");
    timer.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 22).At(0, 2);
    auto* shown = timer.object()->AddComponent<ProducerApointmentsDisplay>();
    engine::UiNode clock = ViewStyle::Label(timer, "Time", "", HouseStyle::TextRole::Number);
    clock.Stretch();
    clock.Get<engine::TextGraphic>()->raycastTarget = false;
    clock.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    engine::UiNode countdown = timer.Child("Countdown");
    auto* appointment = countdown.object()->AddComponent<AppointmentDisplay>();
    // The label helper hands back a general graphic. The cast gives null if that is not a text,
    // and the appointment display would then have no text to write to.
    appointment->timeText = dynamic_cast<engine::Text*>(clock.Get<engine::TextGraphic>());
    appointment->refresh = {AppointmentDisplay::RefreshAction::Text};
    appointment->refreshStep = 1;
    shown->currentAppointmentDisplay = appointment;
    // The countdown is a child beside the clock text, so switching it off leaves both the text and
    // the display on the timer active.
    countdown.object()->SetActive(false);

    engine::UiNode dot = parts.item.Panel("ProducerAvailable", HouseStyle::Palette::Gold);
    // Anchor and pivot are both the top right corner, so the 14 by 14 dot sits 4 in from the top
    // and right edges.
    dot.Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Size(14, 14).At(-4, -4);
    dot.Get<engine::Image>()->raycastTarget = false;
    dot.object()->AddComponent<GeneratorAvailableDisplay>();
    dot.object()->SetActive(false);
}

}  // namespace

// Affects slot views built from now on, not those that exist. A second call adds no duplicates
// among the parts, since each name replaces its earlier entry. The parts are built in the order
// listed here.
void Add() {
    engine::PrefabRegistry::Register(kIngredientTemplate, Ingredient);
    SlotViewTemplate::AddPart(kConsumable, &Consumable);
    SlotViewTemplate::AddPart(kProducer, &Producer);
    SlotViewTemplate::AddPart(kProducerSkip, &ProducerSkip);
    SlotViewTemplate::AddPart(kRecipe, &Recipe);
    SlotViewTemplate::AddPart(kProducerMarks, &ProducerMarks);
}

// Slot views already built keep their parts. The ingredient template stays registered, and the
// recipe groups of those views still name it.
void Remove() {
    SlotViewTemplate::RemovePart(kConsumable);
    SlotViewTemplate::RemovePart(kProducer);
    SlotViewTemplate::RemovePart(kProducerSkip);
    SlotViewTemplate::RemovePart(kRecipe);
    SlotViewTemplate::RemovePart(kProducerMarks);
}

}  // namespace ItemFeatureParts
