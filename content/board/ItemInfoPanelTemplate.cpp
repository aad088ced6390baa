// The item info panel under the board: a hint while nothing is selected; the selected item's
// picture, name and level with its info control and the sell control; the undo control after
// a sale.
#include "board/behaviours/SellBehaviours.h"
#include "board/info/ItemInfoBoardView.h"
#include "board/info/ItemInfoLabels.h"
#include "board/views/SlotDisplayView.h"
#include "content/board/BoardTemplates.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

namespace BoardTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

// The panel leaves the bottom right corner to the board's task button.
constexpr float kPanelWidth = 500;
// Less the sections' insets of 12 above and below, 140 units remain, enough for the 112 unit
// picture. Across, 500 - 40 = 460 remain: the texts end at 120 + 188 = 308 and the sell button
// starts at 460 - 148 = 312.
constexpr float kPanelHeight = 164;

using ViewStyle::LocalizedButton;
using ViewStyle::LocalizedLabel;

// Every section fills the same rectangle of the panel, so the sections lie on top of one another
// and are meant to be shown one at a time. The view gets each section's object for that.
UiNode Section(UiNode& panel, const std::string& name) {
    return panel.Child(name).Stretch(20, 12, 20, 12);
}

void Unselected(ItemInfoBoardView& view, UiNode& panel) {
    UiNode section = Section(panel, "Unselected");
    LocalizedLabel(section, "Hint", "Tut_TapToSelect", TextRole::Body).Stretch();
    view.unselectedParent = section.object();
}

// Fills the section from two sides. The picture, texts and info control hang under the description
// node, whose display the ItemDisplay points at, while the sell control hangs directly under the
// section.
void Selected(ItemInfoBoardView& view, UiNode& panel) {
    UiNode section = Section(panel, "Selected");
    view.selectedParent = section.object();
    auto* itemDisplay = section.object()->AddComponent<ItemDisplay>();
    view.itemDisplay = itemDisplay;
    UiNode description = section.Child("Description").Stretch();
    auto* descriptionDisplay = description.object()->AddComponent<ItemDescriptionDisplay>();
    itemDisplay->itemDescriptionDisplay = descriptionDisplay;

    // Anchored to the middle of the left edge, like the name, level and info control, so their
    // offsets all count from that point. The picture spans 0 to 112 across, and the texts start 8
    // units after it.
    UiNode picture =
        description.Child("Picture").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Size(112, 112);
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    picture.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();

    UiNode name = ViewStyle::Label(description, "Name", "", TextRole::Heading);
    // The pivot at the bottom puts the name above the middle line, from 0 to 56. The level's pivot
    // is at its top, so it hangs below, from -4 to -48, and the two do not overlap.
    name.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0}).Size(188, 56).At(120, 0);
    name.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    name.object()->AddComponent<LocalizedItemNameDisplay>()->itemNameText = name.Get<engine::TextGraphic>();
    UiNode level = ViewStyle::Label(description, "Level", "", TextRole::Body);
    level.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 1}).Size(188, 44).At(120, -4);
    level.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    level.object()->AddComponent<LocalizedItemLevelDisplay>()->itemLevelText =
        level.Get<engine::TextGraphic>();

    // The info control, on the picture's corner, opens the producer overlay for a producer and
    // the standard one otherwise.
    UiNode info = ViewStyle::Button(description, "Info", "i");
    // Centred at (104, 44), the 48 unit button spans 80 to 128 across and 20 to 68 up, over the
    // upper right corner of the picture, which ends at 112 and 56.
    info.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0.5f, 0.5f}).Size(48, 48).At(104, 44);
    auto* standard = info.object()->AddComponent<ItemDescriptionSectionShower>();
    standard->menuAssetReference = Halvorn::AssetManagement::AssetReference(kItemDescriptionOverlay);
    auto* producer = info.object()->AddComponent<ItemDescriptionSectionShower>();
    producer->menuAssetReference = Halvorn::AssetManagement::AssetReference(kProducerDescriptionOverlay);
    // Both showers are of the same type on the same object, so a lookup by type could not tell
    // them apart. The selector therefore holds a pointer to each, and the click goes to the
    // selector alone.
    auto* selector = info.object()->AddComponent<OverlaySelector>();
    selector->standardOverlay = standard;
    selector->producerOverlay = producer;
    info.OnClick(selector, &OverlaySelector::Show);

    UiNode sell = LocalizedButton(section, "Sell", "UI_Sell");
    sell.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Size(148, 90);
    // Sits inside the panel's root, where the SlotDisplayView is, and so works on the selected
    // slot.
    auto* clear = sell.object()->AddComponent<ClearSlotBehaviour>();
    sell.OnClick(clear, &ClearSlotBehaviour::ClearSlot);
}

// The control has a section of its own because after a sale the selected item's section has
// nothing left to show.
void Undo(ItemInfoBoardView& view, UiNode& panel) {
    UiNode section = Section(panel, "Undo");
    view.undoParent = section.object();
    UiNode undo = LocalizedButton(section, "Undo", "UI_Undo");
    undo.AnchorAt({0.5f, 0.5f}).Size(240, 96);
    auto* behaviour = undo.object()->AddComponent<UndoClearSlotBehaviour>();
    undo.OnClick(behaviour, &UndoClearSlotBehaviour::UndoSell);
}

// The root stretches over the whole screen as a fixed view, and only the panel inside it has a
// size. The SlotDisplayView is added to the root before the three sections, whose builders store
// their parents in the view.
std::unique_ptr<engine::GameObject> ItemInfoPanel() {
    auto root = ViewStyle::ViewRoot("ItemInfoPanel", 2);
    auto* view = root->AddComponent<ItemInfoBoardView>();
    view->viewType = ViewType::Fixed;
    UiNode ui(root.get());
    ui.Stretch();
    UiNode panel =
        ui.Picture("Panel", ViewStyle::FrameSprite(HouseStyle::Frames::Panel), engine::Image::Type::Sliced);
    // Spans 16 to 516 of the 720 unit reference width, which leaves 204 units to its right.
    panel.Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Size(kPanelWidth, kPanelHeight).At(16, 10);
    // Without a frame sprite the image would have no parchment look of its own, so it is coloured
    // instead. With a sprite the colour stays untouched.
    if (!panel.Get<engine::Image>()->sprite())
        panel.Get<engine::Image>()->color = HouseStyle::Palette::Parchment;
    // The panel's slot-bound controls get the selected slot through it.
    root->AddComponent<SlotDisplayView>();
    Unselected(*view, panel);
    Selected(*view, panel);
    Undo(*view, panel);
    return root;
}

// An item description overlay: the picture, name, level and text of a description.
std::unique_ptr<engine::GameObject> DescriptionOverlay(const std::string& name) {
    auto root = ViewStyle::ViewRoot(name, 40);
    auto* view = root->AddComponent<ItemDescriptionView>();
    view->viewType = ViewType::Overlay;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    // The anchor lies a little above the middle: at a height of 1280 the panel's centre is at 704
    // instead of 640.
    panel.AnchorAt({0.5f, 0.55f}).Size(ViewStyle::kPanelWidth, 560);
    panel.ChildAlignment(engine::TextAnchor::UpperCenter);
    UiNode description = panel.Column("Description", 12);
    description.Preferred(-1, 380);
    auto* display = description.object()->AddComponent<ItemDescriptionDisplay>();
    // The view holds the description display directly, with no ItemDisplay between them, because
    // it shows a description and not an item on the board.
    view->itemDescriptionDisplay = display;
    UiNode picture = description.Child("Picture");
    picture.Preferred(-1, 160);
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    picture.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    UiNode title = ViewStyle::Label(description, "Name", "", TextRole::Heading);
    title.Preferred(-1, 56);
    title.object()->AddComponent<LocalizedItemNameDisplay>()->itemNameText = title.Get<engine::TextGraphic>();
    UiNode level = ViewStyle::Label(description, "Level", "", TextRole::Body);
    level.Preferred(-1, 40);
    level.object()->AddComponent<LocalizedItemLevelDisplay>()->itemLevelText =
        level.Get<engine::TextGraphic>();
    UiNode text = ViewStyle::Label(description, "Text", "", TextRole::Small);
    text.Preferred(-1, 90);
    // The description text appears only in the overlays; the panel under the board has just the
    // name and level.
    text.object()->AddComponent<LocalizedItemTextDisplay>()->label = text.Get<engine::TextGraphic>();
    LocalizedButton(panel, "Close", "UI_Close").OnClick(static_cast<View*>(view), &View::Back);
    return root;
}

}  // namespace

void RegisterItemInfoPanel() {
    engine::PrefabRegistry::Register(kItemInfoPanel, ItemInfoPanel);
}

// Both overlays come from the same builder and differ only in their root's name, so a change to
// the layout reaches both. The lambdas supply that name, as the registry's builders take no
// arguments.
void RegisterItemDescriptionOverlays() {
    engine::PrefabRegistry::Register(kItemDescriptionOverlay,
                                     [] { return DescriptionOverlay("ItemDescriptionOverlay"); });
    engine::PrefabRegistry::Register(kProducerDescriptionOverlay,
                                     [] { return DescriptionOverlay("ProducerDescriptionOverlay"); });
}

}  // namespace BoardTemplates
