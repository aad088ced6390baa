/*
 * Builds the order strip's objects in code and wires each view's pointers to its parts as they are
 * made, so the views look nothing up by name. Register files the card and icon builders under
 * their template keys and has to run before those keys are used. BuildStrip gives the manager the
 * card's key, and the card carries the icon's key, so cards and icons are both made by reference
 * later on.
 */
#include "meta/orderviews/OrderTemplates.h"

#include "board/loading/BoardLoader.h"
#include "board/templates/SlotViewTemplate.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderMergeableView.h"
#include "meta/orderviews/OrderTickDisplay.h"
#include "meta/orderviews/OrderView.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"

namespace OrderTemplates {
namespace {

using engine::UiNode;

constexpr float kIconSize = 44;

std::unique_ptr<engine::GameObject> ItemIcon() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("OrderItemIcon");
    UiNode icon(root.get());
    icon.Size(kIconSize, kIconSize).Preferred(kIconSize, kIconSize);
    auto* view = root->AddComponent<OrderMergeableView>();
    // The picture is a child that fills the icon; the view keeps both the object and its display,
    // so an item can be shown through either.
    UiNode picture = icon.Child("Icon").Stretch();
    view->iconObject = picture.object();
    view->itemDescriptionDisplay = picture.object()->AddComponent<ItemDescriptionDisplay>();
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // With this off on the picture and the check mark, a pointer over the icon goes to what lies
    // behind it.
    image->raycastTarget = false;
    picture.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    // The check mark sits in the icon's lower right corner.
    UiNode check = icon.Child("Check").AnchorAt({1, 0}).Pivot({1, 0}).Size(22, 22);
    auto* mark = check.object()->AddComponent<engine::Image>();
    mark->SetSprite(ViewStyle::FrameSprite({kOrderTick, {}}));
    // White leaves the sprite's own colours alone; without a sprite the bare image is tinted, so
    // the mark can still be seen.
    mark->color = mark->sprite() ? engine::Color::white() : HouseStyle::Palette::Positive;
    mark->raycastTarget = false;
    view->checkmarkObject = check.object();
    check.object()->SetActive(false);
    return root;
}

std::unique_ptr<engine::GameObject> Card() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("OrderCard");
    UiNode card(root.get());
    card.Size(kCardWidth, kCardHeight).Preferred(kCardWidth, kCardHeight);
    auto* view = root->AddComponent<OrderView>();
    auto* background = root->AddComponent<engine::Image>();
    background->SetSprite(ViewStyle::FrameSprite(HouseStyle::Frames::Panel));
    // Slicing needs a sprite to cut, so without one the card falls back to a plain fill in the
    // parchment colour.
    background->type = background->sprite() ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    background->color = background->sprite() ? engine::Color::white() : HouseStyle::Palette::Parchment;
    view->scaleUpTimer = 0.25f;
    view->scaleDownTimer = 0.2f;
    // Longer than the shrink on purpose of the sequence in TryCompleteOrder: the card reaches
    // scale 0 after 0.2 s and its object stays until 0.6 s.
    view->waitToCompleteTimer = 0.6f;
    view->mergeableReference = kOrderItemIcon;

    view->customerIcon =
        card.Child("Customer").AnchorAt({0, 1}).Pivot({0, 1}).Size(56, 56).At(10, -10).rect();
    // The icon spans 12 to 52 below the card's top edge (12 + 40), and the count label starts at
    // 52, right under it.
    UiNode reward = card.Child("Reward").AnchorAt({1, 1}).Pivot({1, 1}).Size(40, 40).At(-10, -12);
    view->rewardIcon = reward.rect();
    engine::TextStyle count = ViewStyle::PlainTextOf(HouseStyle::TextRole::Small);
    UiNode countLabel =
        card.Label("RewardCount", "", count).AnchorAt({1, 1}).Pivot({1, 1}).Size(40, 20).At(-10, -52);
    view->rewardCountLabel = countLabel.Get<engine::TextGraphic>();
    // The row is 168 - 20 = 148 wide: three icons of 44 take 132, while a fourth would need 176.
    // OrderView empties this container when it takes an order, so nothing else should be put in
    // it.
    UiNode items = card.Row("Items", 4).AnchorAt({0.5f, 0.5f}).Size(kCardWidth - 20, kIconSize).At(0, -4);
    items.ChildAlignment(engine::TextAnchor::MiddleCenter);
    view->mergeableContainer = items.rect();
    // Lasts only until the card gets an order: OrderView::Initialize destroys it.
    UiNode debug = card.Label("Debug", "", count).AnchorAt({0.5f, 0}).Size(10, 10);
    view->debugLabel = debug.Get<engine::TextGraphic>();

    UiNode button = card.Button("Complete", HouseStyle::Palette::Positive, "Done",
                                ViewStyle::PlainTextOf(HouseStyle::TextRole::Button))
                        .AnchorAt({0.5f, 0})
                        .Pivot({0.5f, 0})
                        .Size(kCardWidth - 36, 40)
                        .At(0, 8)
                        .OnClick(view, &OrderView::TryCompleteOrder);
    // The view keeps the button to switch it on and off as the board changes; TryCompleteOrder
    // checks the order again for itself.
    view->completeButton = button.Get<engine::Button>();
    button.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{kCompleteButtonTag});
    return root;
}

// The tick over the slot's item, drawn above it and never catching the pointer.
void Tick(SlotViewTemplate::Parts& parts) {
    UiNode tick = parts.root.Child("OrderTick").AnchorAt({1, 0}).Pivot({1, 0}).Size(30, 30).At(-2, 2);
    auto* image = tick.object()->AddComponent<engine::Image>();
    image->SetSprite(ViewStyle::FrameSprite({kOrderTick, {}}));
    image->color = image->sprite() ? engine::Color::white() : HouseStyle::Palette::Positive;
    image->raycastTarget = false;
    // Starts hidden; OrderTickDisplay switches this same image through its graphic pointer.
    image->SetEnabled(false);
    tick.object()->AddComponent<OrderTickDisplay>()->graphic = image;
}

}  // namespace

void Register() {
    engine::PrefabRegistry::Register(kOrderCard, Card);
    engine::PrefabRegistry::Register(kOrderItemIcon, ItemIcon);
    SlotViewTemplate::AddPart("OrderTick", Tick);
}

// The manager sits on the loader's object, not on the strip, so it goes when the loader's object
// goes. The strip only serves as the parent for the cards, and the returned pointer does not pass
// ownership.
OrderManager* BuildStrip(UiNode& node, BoardLoader& loader) {
    UiNode strip = node.Row("OrderStrip", 8).Stretch();
    strip.ChildAlignment(engine::TextAnchor::MiddleLeft);
    auto* manager = loader.gameObject()->AddComponent<OrderManager>();
    manager->boardLoader = &loader;
    manager->orderViewReference = kOrderCard;
    manager->orderContainer = strip.rect();
    return manager;
}

}  // namespace OrderTemplates
