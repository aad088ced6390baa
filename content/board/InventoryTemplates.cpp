// The board inventory on screen: the Storage Chest button beside the board (its loader, the
// drop target, the preview of a stored item and the counter) and the overlay that lists the
// places with a take-out button on each and the purchase button after the last.
#include "board/inventory/views/InventoryButtons.h"
#include "board/inventory/views/InventoryConsumers.h"
#include "board/inventory/views/InventoryContentDisplay.h"
#include "board/inventory/views/InventoryDisplay.h"
#include "board/inventory/views/InventoryDropListener.h"
#include "board/inventory/views/InventoryLoader.h"
#include "board/inventory/views/InventoryView.h"
#include "content/board/BoardGameViewTemplate.h"
#include "content/board/BoardTemplates.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/analytics/UIAnalyticsEventTrigger.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"

namespace BoardTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

constexpr const char* kChestSprite = "Sprites/Board/StorageChest";
constexpr float kButtonSize = BoardGameViewTemplate::kCornerButtonSize;
// Side of a place's square frame. A place and its grid cell are both 104 wide and 104 + 44 = 148
// high, the lower strip holding the button or the price, so the 44 in Place and in the overlay's
// grid must change together.
constexpr float kPlaceSize = 104;

// The picture of the item a display shows, filling its node.
ItemDisplay* ItemPicture(UiNode& node) {
    // Builds a chain of three nodes: the ItemDisplay on the given node points at the
    // ItemDescriptionDisplay on its child, and the sprite component sits with the image one level
    // below that.
    auto* item = node.object()->AddComponent<ItemDisplay>();
    UiNode description = node.Child("Description").Stretch();
    auto* display = description.object()->AddComponent<ItemDescriptionDisplay>();
    UiNode picture = description.Child("Picture").Stretch(6, 6, 6, 6);
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // The picture takes no raycasts, so a touch on it goes to the control it lies on.
    image->raycastTarget = false;
    picture.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    // Shown once an item with a picture is given (an empty place shows none).
    picture.object()->SetActive(false);
    item->itemDescriptionDisplay = display;
    return item;
}

// The chest beside the board: invisible and letting touches through until it is unlocked.
void InventoryButton(BoardGameViewTemplate::Parts& parts) {
    // The pivot is the holder's lower right corner and the anchor the board's upper right one, so
    // the button stands 8 units above the board's top edge with the right edges in line.
    UiNode holder = parts.board.Child("Inventory");
    // Over the board's right corner, at the end of the order strip (the info panel and the task
    // button take the space under the board).
    holder.Anchors({1, 1}, {1, 1}).Pivot({1, 0}).Size(kButtonSize, kButtonSize).At(0, 8);
    holder.object()->AddComponent<InventoryLoader>();
    UiNode button = holder.Picture("InventoryButton", ViewStyle::FrameSprite({kChestSprite, {}}));
    button.Stretch();
    button.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{"Board.InventoryButton"});
    button.object()->AddComponent<engine::CanvasGroup>();
    auto* display = button.object()->AddComponent<InventoryDisplay>();
    display->graphic = button.Get<engine::Image>();
    // The group is looked up on the same object, so it has to be added before this line runs.
    // Without it the display would hold null.
    display->group = button.object()->GetComponent<engine::CanvasGroup>();
    button.object()->AddComponent<InventoryDropListener>();
    // This node is made as a plain picture, so it gets its Button component by hand before the
    // click handler is attached below.
    button.object()->AddComponent<engine::Button>();
    auto* overlay = button.object()->AddComponent<InventoryOverlayShower>();
    overlay->menuAssetReference = Halvorn::AssetManagement::AssetReference(kInventoryView);
    button.OnClick(static_cast<ViewShower*>(overlay), &ViewShower::Show);

    UiNode preview = button.Child("Preview");
    preview.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(56, 56).At(0, 0);
    // The shower sits on the preview node, which stays active, and only the item node under it
    // starts switched off. Moving the shower onto the item would switch it off as well.
    auto* shower = preview.object()->AddComponent<InventoryItemShower>();
    UiNode item = preview.Child("Item").Stretch();
    shower->itemDisplay = ItemPicture(item);
    item.object()->SetActive(false);

    UiNode count = ViewStyle::Label(button, "Count", "0/0", TextRole::Number);
    count.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 36).At(0, 4);
    count.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    count.object()->AddComponent<InventoryCount>()->textCounter = count.Get<engine::TextGraphic>();
}

// One place of the overlay: the stored item (or nothing) and its take-out button.
std::unique_ptr<engine::GameObject> Place() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("Place");
    UiNode place(root.get());
    place.Size(kPlaceSize, kPlaceSize + 44);
    UiNode frame = place.Picture("Frame", ViewStyle::FrameSprite(HouseStyle::Frames::Panel),
                                 engine::Image::Type::Sliced);
    // Anchored to both upper corners, so a width of 0 means as wide as the place. The frame covers
    // the top 104 of the 148 units.
    frame.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, kPlaceSize);
    ItemDisplay* item = ItemPicture(place);
    (void)item;
    UiNode takeOut = ViewStyle::LocalizedButton(place, "TakeOut", "UI_TakeOut");
    takeOut.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 40);
    // Needs the button twice: as a pointer to the control and as the source of the click that
    // takes the item out.
    auto* remove = takeOut.object()->AddComponent<RemoveFromInventory>();
    remove->button = takeOut.object()->GetComponent<engine::Button>();
    takeOut.OnClick(remove, &RemoveFromInventory::RemoveItemFromInventory);
    return root;
}

// Builds the overlay from the outside in: the view on the root, the shade, the panel, then the
// inventory node with its displays. Stored places are not created here. The group only gets the
// name of their template, and the buy place is the one cell built by hand.
std::unique_ptr<engine::GameObject> InventoryOverlay() {
    auto root = ViewStyle::ViewRoot("InventoryView", 30);
    auto* view = root->AddComponent<InventoryView>();
    view->viewType = ViewType::Overlay;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth + 40, 620);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_StorageTitle", TextRole::Heading).Preferred(-1, 64);

    UiNode shown = panel.Child("Inventory");
    shown.Preferred(-1, 360);
    auto* display = shown.object()->AddComponent<InventoryDisplay>();
    view->inventoryDisplay = display;
    auto* places = shown.object()->AddComponent<InventoryContentDisplay>();
    // Two rows of places with their gap take 148 + 12 + 148 = 308 of the 360 units given to the
    // inventory node.
    UiNode grid = shown.Grid("Places", {kPlaceSize, kPlaceSize + 44}, {10, 12}, 5).Stretch();
    auto* group = grid.object()->AddComponent<InventoryItemGroupDisplay>();
    group->itemDisplayTemplate = kInventoryPlace;
    places->itemGroupDisplay = group;

    // A child of the same grid as the places, so it takes up a cell of the same size and its
    // position follows the order of the siblings. The content display gets its transform below.
    UiNode buy = grid.Child("BuyPlace");
    auto* purchase = buy.object()->AddComponent<BuyInventorySlot>();
    purchase->notEnoughCoinsMessageId = "NotEnoughCoins";
    UiNode buyButton = ViewStyle::LocalizedButton(buy, "Button", "UI_BuyPlace");
    // Leaves 44 units free at the bottom for the price row, which is 40 high. In a 104 x 148 cell
    // the button is 104 x 104.
    buyButton.Stretch(0, 0, 0, 44);
    purchase->button = buyButton.object()->GetComponent<engine::Button>();
    buyButton.OnClick(purchase, &BuyInventorySlot::BuySlot);
    // Sent from code when the place cannot be paid for.
    auto* notEnough = buy.object()->AddComponent<UIAnalyticsEventTrigger>();
    notEnough->uiName("NotEnoughCoins");
    notEnough->uiAction("Fail");
    notEnough->uiType("InventoryView");
    purchase->notEnoughAnalyticsEventTrigger = notEnough;
    UiNode price = buy.Row("Price", 4);
    price.Anchors({0, 0}, {1, 0})
        .Pivot({0.5f, 0})
        .Size(0, 40)
        .ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode icon = price.Child("Icon");
    icon.Preferred(36, 36);
    auto* image = icon.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    // No description display stands above this icon, so the purchase component holds the sprite
    // component directly.
    purchase->resourceSpriteItemComponentDescriptionDisplay =
        icon.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    UiNode amount = ViewStyle::Label(price, "Amount", "", TextRole::Number);
    amount.Preferred(64, 40);
    purchase->amountText = amount.Get<engine::TextGraphic>();
    places->buyInventorySlotButtonTransform = buy.object()->transform();

    UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    // The cast to the base class matches the object to the member pointer, as Back is named
    // through View.
    ViewStyle::LocalizedButton(buttons, "Close", "UI_Close").OnClick(static_cast<View*>(view), &View::Back);
    return root;
}

}  // namespace

// The names registered here are the ones used elsewhere as references: the chest's overlay shower
// refers to kInventoryView and the overlay's group to kInventoryPlace. The chest itself is no
// prefab of its own but a part of the board game view.
void RegisterInventory() {
    engine::PrefabRegistry::Register(kInventoryPlace, Place);
    engine::PrefabRegistry::Register(kInventoryView, InventoryOverlay);
    BoardGameViewTemplate::AddPart("Inventory", InventoryButton);
}

}  // namespace BoardTemplates
