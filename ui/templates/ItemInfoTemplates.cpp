/*
 * Builds the item information overlay and the small icon used for its family members. The view
 * points to an item display, which points to a description display; the name, level, value, text,
 * picture and family widgets sit below that one in the tree. The price row is outside that branch
 * and has its own display. The overlay refers to the icon by prefab name, so both templates need
 * to be registered before family icons can be made.
 */
#include "ui/templates/ItemInfoTemplates.h"

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/items/CostDisplay.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"
#include "ui/items/ItemDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/items/ItemLevelDisplay.h"
#include "ui/items/ItemNameDisplay.h"
#include "ui/items/ItemValueDisplays.h"
#include "ui/items/ItemViews.h"
#include "ui/labels/CountLabel.h"
#include "ui/layout/FlexibleLayoutGroup.h"
#include "ui/templates/ViewStyle.h"

namespace ItemInfoTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

// Side of the main picture, and also the height of the header row and its title column.
constexpr float kIconSize = 150;
// Used for the icon itself and for the grid cell that holds it, so the two stay the same size.
constexpr float kFamilyIconSize = 76;

// A square the item's picture is drawn in, keeping its proportions.
UiNode ItemPicture(UiNode& parent, const std::string& name) {
    UiNode node = parent.Child(name);
    auto* image = node.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // The picture takes no pointer input, which leaves it to whatever lies behind.
    image->raycastTarget = false;
    node.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    return node;
}

std::unique_ptr<engine::GameObject> FamilyIcon() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("FamilyIcon");
    UiNode ui(root.get());
    ui.Size(kFamilyIconSize, kFamilyIconSize);
    ui.object()->AddComponent<engine::Image>()->color = HouseStyle::Palette::Slot;
    root->AddComponent<ItemDescriptionDisplay>();
    // An inset of 6 on each side leaves the picture 64 of the 76 units, with the slot colour
    // showing around it.
    ItemPicture(ui, "Picture").Stretch(6, 6, 6, 6);
    return root;
}

// A line of the panel in a house text role, left-aligned.
UiNode Line(UiNode& parent, const std::string& name, TextRole role, float height) {
    UiNode node = ViewStyle::Label(parent, name, "", role);
    // Label centres its text by default, so the alignment is set again here.
    node.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    node.Preferred(-1, height);
    return node;
}

std::unique_ptr<engine::GameObject> ItemInfoOverlay() {
    // Order 40 lies below the quit confirmation at 50 and the message overlay at 100.
    auto root = ViewStyle::ViewRoot("ItemInfoOverlay", 40);
    auto* view = root->AddComponent<ItemView>();
    view->viewType = ViewType::Overlay;
    auto* itemDisplay = root->AddComponent<ItemDisplay>();
    view->itemDisplay = itemDisplay;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);

    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.56f}).Size(ViewStyle::kPanelWidth, 660);
    panel.ChildAlignment(engine::TextAnchor::UpperCenter);
    // Everything the description decides sits under the description display.
    UiNode description = panel.Column("Description", 14);
    // The rows need 150 + 36 + 70 + 84 = 340, and three gaps of 14 bring that to 382, so 470
    // leaves some room. Check this sum when adding a row or changing a height.
    description.Preferred(-1, 470);
    auto* descriptionDisplay = description.object()->AddComponent<ItemDescriptionDisplay>();
    itemDisplay->itemDescriptionDisplay = descriptionDisplay;

    UiNode header = description.Row("Header", ViewStyle::kSpacing);
    header.Preferred(-1, kIconSize).ChildAlignment(engine::TextAnchor::MiddleLeft);
    ItemPicture(header, "Picture").Preferred(kIconSize, kIconSize);
    UiNode titles = header.Column("Titles", 4);
    titles.Preferred(360, kIconSize).ChildAlignment(engine::TextAnchor::MiddleLeft);
    UiNode name = Line(titles, "Name", TextRole::Heading, 56);
    name.object()->AddComponent<ItemNameDisplay>()->itemNameText = name.Get<engine::TextGraphic>();
    UiNode level = Line(titles, "Level", TextRole::Body, 40);
    level.object()->AddComponent<ItemNameLevelDisplay>()->itemLevelText = level.Get<engine::TextGraphic>();

    UiNode value = Line(description, "Value", TextRole::Body, 36);
    // An amount of 25 reads "Sells for 25".
    value.object()->AddComponent<ItemValueAmountDisplay>()->hasValueDescription = kValueFormat;
    UiNode text = Line(description, "Text", TextRole::Small, 70);
    // Replaces the middle alignment set by Line, so that a short description starts at the top of
    // its 70 units.
    text.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::UpperLeft;
    text.object()->AddComponent<TextDescriptionItemDescriptionDisplay>()->itemDescriptionText =
        text.Get<engine::TextGraphic>();

    UiNode family = description.Child("Family");
    // The row is 8 units higher than an icon, 84 in all.
    family.Preferred(-1, kFamilyIconSize + 8);
    auto* grid = family.object()->AddComponent<FlexibleLayoutGroup>();
    // Seven icons at full size take 7 * 76 + 6 * 10 = 592 units across; at the minimum cell size
    // of 48 they take 396.
    grid->SetConstraitCount(7);
    grid->SetCellSize({kFamilyIconSize, kFamilyIconSize});
    grid->SetMinCellSize({48, 48});
    grid->SetSpacing({10, 10});
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* familyIcons = family.object()->AddComponent<FamilyIconsDisplay>();
    auto* group = family.object()->AddComponent<ItemDescriptionGroupDisplay>();
    // Names the prefab for a member's icon; it must match the name FamilyIcon is registered under.
    group->itemDisplayTemplate = kFamilyIcon;
    familyIcons->itemGroupDisplay = group;
    // The mark under the shown member: kept where it sits on whichever icon it moves to.
    UiNode selection = family.Panel("Selection", HouseStyle::Palette::Gold);
    // Anchored to the middle 70% of its parent's lower edge, so the mark follows the parent's
    // width: about 53 units on an icon of 76. It is 8 high and sits 10 below the edge.
    selection.Anchors({0.15f, 0}, {0.85f, 0}).Pivot({0.5f, 0}).Size(0, 8).At(0, -10);
    selection.Get<engine::Image>()->raycastTarget = false;
    // Starts hidden, as no member is selected yet; the group display gets the image to work with.
    selection.object()->SetActive(false);
    group->selectionImage = selection.Get<engine::Image>();

    // A price, for the views that sell the item; hidden until one is shown.
    UiNode cost = panel.Row("Cost", 12);
    cost.Preferred(-1, 64).ChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* costDisplay = cost.object()->AddComponent<CostDisplay>();
    UiNode costIcon = cost.Child("Icon");
    costIcon.Preferred(56, 56);
    costIcon.object()->AddComponent<engine::Image>()->preserveAspect = true;
    // The display gets the icon's transform as a container, and the amount goes through the count
    // label below.
    costDisplay->iconContainer = costIcon.object()->transform();
    UiNode amount = ViewStyle::Label(cost, "Amount", "", TextRole::Heading);
    amount.Preferred(120, 56);
    amount.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    auto* count = amount.object()->AddComponent<CountLabel>();
    count->label = amount.Get<engine::TextGraphic>();
    costDisplay->countLabel = count;
    cost.object()->SetActive(false);

    // The cast gives the receiver the same class as &View::Back, which is named through the base
    // class and not through ItemView.
    ViewStyle::Button(panel, "Close", "Close").OnClick(static_cast<View*>(view), &View::Back);
    return root;
}

}  // namespace

// Registers the builders under the names in the header; kFamilyIcon is the same constant the
// overlay's group display uses.
void Register() {
    engine::PrefabRegistry::Register(kItemInfoOverlay, ItemInfoOverlay);
    engine::PrefabRegistry::Register(kFamilyIcon, FamilyIcon);
}

}  // namespace ItemInfoTemplates
