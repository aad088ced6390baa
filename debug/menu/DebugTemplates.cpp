/*
 * Builds the debug menu's interface in code and registers one builder function per template name.
 * A builder returns an object tree that the caller owns, with the references of its components
 * already set to the parts inside it. The row builders share one path: MakeRow creates the root,
 * the line and the title, the builder adds its fields, and FinishRow appends the apply button and
 * hands the root over. The menu holds the tab, panel and default row by name only and instantiates
 * them later, so those names have to be registered too.
 */
#include "debug/menu/DebugTemplates.h"

#include <memory>
#include <string>

#include "debug/entries/DebugComponents.h"
#include "debug/menu/DebugButton.h"
#include "debug/menu/DebugComponentViews.h"
#include "debug/menu/DebugEntryView.h"
#include "debug/menu/DebugMenu.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"
#include "ui/widgets/MenuKeyButtonShortcut.h"
#include "ui/widgets/MenuTab.h"

namespace DebugTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;
namespace Palette = HouseStyle::Palette;

constexpr float kMenuWidth = 680;
constexpr float kMenuHeight = 1180;
// The 24 equals the left and right padding of 12 each in the panel's content column, so a row fits
// the column's inner width.
constexpr float kRowWidth = kMenuWidth - 2 * ViewStyle::kPadding - 24;
constexpr float kRowHeight = 84;
constexpr float kApplyWidth = 132;
constexpr float kFieldHeight = 60;

// A label of a row, left aligned and shrunk to fit its width.
UiNode RowLabel(UiNode& parent, const std::string& name, float width) {
    UiNode label = ViewStyle::Label(parent, name, "", TextRole::Body);
    // The line is padded by 8 above and below, which leaves 84 - 16 = 68 for the label.
    label.Preferred(width, kRowHeight - 16);
    auto* text = label.Get<engine::TextGraphic>();
    text->alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

// A light field on the parchment: the background of inputs and dropdowns.
engine::Image* FieldBackground(UiNode& node) {
    auto* background = node.object()->AddComponent<engine::Image>();
    background->color = Palette::Cream;
    return background;
}

// An input field made of a background and two labels laid over the same inset area: one for the
// typed text, one for the hint. The field is handed both labels at the end, once they exist.
engine::InputField* Field(UiNode& parent, const std::string& name, float width, const std::string& hint) {
    UiNode node = parent.Child(name);
    node.Preferred(width, kFieldHeight);
    engine::Image* background = FieldBackground(node);
    auto* field = node.object()->AddComponent<engine::InputField>();
    field->targetGraphic = background;
    UiNode text = ViewStyle::Label(node, "Text", "", TextRole::Body);
    text.Stretch(12, 4, 12, 4);
    text.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    UiNode placeholder = ViewStyle::Label(node, "Placeholder", hint, TextRole::Small);
    placeholder.Stretch(12, 4, 12, 4);
    auto* placeholderText = placeholder.Get<engine::TextGraphic>();
    placeholderText->alignment = engine::TextAnchor::MiddleLeft;
    placeholderText->color = Palette::Fog;
    field->textComponent = text.Get<engine::TextGraphic>();
    field->placeholder = placeholderText;
    return field;
}

// A row: the entry's title, whatever the components put after it, and the apply button last.
struct Row {
    std::unique_ptr<engine::GameObject> root;
    // Does not own: view and line point into the tree that root owns. They stay usable when root
    // is moved, because the objects themselves stay where they are.
    DebugEntryView* view = nullptr;
    UiNode line{nullptr};
};

// Starts a row with its title leftmost. The caller adds its fields to row.line and has to end with
// FinishRow, which sets the view's button.
Row MakeRow(const std::string& name, float titleWidth) {
    Row row;
    row.root = engine::GameObject::CreateDetached<engine::RectTransform>(name);
    UiNode ui(row.root.get());
    // The width of -1 leaves the preferred width unset; the height of 84 is what the menu adds up
    // for each row when it sizes a panel's content.
    ui.Size(kRowWidth, kRowHeight).Preferred(-1, kRowHeight);
    row.view = row.root->AddComponent<DebugEntryView>();
    row.line = ui.Row("Line", 12, {8, 8, 8, 8});
    row.line.Stretch().ChildAlignment(engine::TextAnchor::MiddleLeft);
    row.view->title = RowLabel(row.line, "Title", titleWidth).Get<engine::TextGraphic>();
    return row;
}

// Children are laid out in the order they are added, so this comes after the fields to keep the
// button last. It empties row.root, so it can be called once per row.
std::unique_ptr<engine::GameObject> FinishRow(Row& row) {
    UiNode apply = ViewStyle::Button(row.line, "Apply", "Apply");
    apply.Preferred(kApplyWidth, kRowHeight - 20);
    row.view->button = apply.Get<engine::Button>();
    return std::move(row.root);
}

std::unique_ptr<engine::GameObject> DefaultEntry() {
    // The 40 covers the line's side padding of 8 + 8 and the one gap of 12 between title and
    // button, with 12 to spare.
    Row row = MakeRow("DefaultDebugEntry", kRowWidth - kApplyWidth - 40);
    return FinishRow(row);
}

std::unique_ptr<engine::GameObject> InputFieldEntry() {
    Row row = MakeRow("InputFieldDebugEntry", 220);
    auto* part = row.root->AddComponent<InputFieldDebugComponentView>();
    // The field takes what title and button leave. The 52 is the side padding of 16 and two gaps
    // of 12, with 12 to spare; a wider title has to be changed in both places.
    part->inputField = Field(row.line, "Input", kRowWidth - 220 - kApplyWidth - 52, "Type here");
    return FinishRow(row);
}

std::unique_ptr<engine::GameObject> CoordinatesEntry() {
    Row row = MakeRow("CoordinatesDebugEntry", 220);
    auto* part = row.root->AddComponent<CoordinatesDebugComponentView>();
    // Four parts make three gaps, so 64 is 16 of padding, 36 of gaps and 12 to spare; the two
    // fields share the rest equally.
    const float fieldWidth = (kRowWidth - 220 - kApplyWidth - 64) / 2;
    part->xInputField = Field(row.line, "X", fieldWidth, "x");
    part->yInputField = Field(row.line, "Y", fieldWidth, "y");
    return FinishRow(row);
}

std::unique_ptr<engine::GameObject> DropdownEntry() {
    Row row = MakeRow("DropdownDebugEntry", 200);
    auto* part = row.root->AddComponent<DropdownDebugComponentView>();
    UiNode node = row.line.Child("Dropdown");
    // The same sum as for the input field row, with the title at 200; that number has to match the
    // one passed to MakeRow.
    node.Preferred(kRowWidth - 200 - kApplyWidth - 52, kFieldHeight);
    engine::Image* background = FieldBackground(node);
    auto* dropdown = node.object()->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic = background;
    dropdown->itemHeight = 52;
    dropdown->listColor = Palette::Cream;
    // Items have the list's own colour, so only the chosen one stands out, in gold.
    dropdown->itemColor = Palette::Cream;
    dropdown->chosenItemColor = Palette::Gold;
    dropdown->itemTextColor = Palette::Ink;
    UiNode caption = ViewStyle::Label(node, "Caption", "", TextRole::Body);
    caption.Stretch(12, 4, 12, 4);
    caption.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    dropdown->captionText = caption.Get<engine::TextGraphic>();
    part->dropdown = dropdown;
    return FinishRow(row);
}

// A tab of the menu: a toggle that shows its panel, its label the group's name.
std::unique_ptr<engine::GameObject> Tab() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("DebugMenuTab");
    UiNode ui(root.get());
    ui.Size(180, 64).Preferred(180, 64);
    // The root's amber image is the look of a selected tab; the "Off" panel covers it completely
    // and is given to MenuTab as the graphic for the other state.
    auto* on = root->AddComponent<engine::Image>();
    on->color = Palette::Amber;
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->targetGraphic = on;
    UiNode off = ui.Panel("Off", Palette::Slot);
    off.Stretch();
    // The cover lies over the toggle's own image and must not catch the pointer in its place.
    off.Get<engine::Image>()->raycastTarget = false;
    UiNode label = ViewStyle::Label(ui, "Label", "", TextRole::Button);
    label.Stretch(8, 4, 8, 4);
    // The tab's panel stays unset here, because each instance gets its own in
    // DebugMenu::FindOrCreateContainer.
    auto* tab = root->AddComponent<MenuTab>();
    tab->offGraphic = off.Get<engine::Image>();
    tab->label = label.Get<engine::TextGraphic>();
    return root;
}

// A tab's page: a scroll view whose content stacks the rows from the top.
std::unique_ptr<engine::GameObject> Panel() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("DebugMenuPanel");
    UiNode ui(root.get());
    ui.Stretch();
    auto* back = root->AddComponent<engine::Image>();
    back->color = engine::Color{1, 1, 1, 0.25f};
    // Clips the rows that run past the page while the content scrolls.
    root->AddComponent<engine::RectMask2D>();
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    UiNode content = ui.Column("Content", 8, {12, 12, 12, 12});
    // Anchored along the top edge with the pivot at the top centre, so extra height grows
    // downwards and the first row stays at the top. The height of 0 holds only until the menu fits
    // it to its rows.
    content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0);
    // The menu finds the place for a group's rows through this reference; without it they would go
    // under the panel's root and not scroll.
    scroll->content = content.rect();
    return root;
}

std::unique_ptr<engine::GameObject> Menu() {
    auto root = ViewStyle::ViewRoot("DebugMenu", kMenuSortingOrder);
    auto* menu = root->AddComponent<DebugMenu>();
    menu->tabTemplate = kDebugMenuTab;
    menu->panelTemplate = kDebugMenuPanel;
    menu->defaultEntryTemplateReference = kDefaultDebugEntry;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(kMenuWidth, kMenuHeight);
    panel.ChildAlignment(engine::TextAnchor::UpperCenter);
    ViewStyle::Label(panel, "Title", "Debug menu", TextRole::Heading).Preferred(-1, 56);
    UiNode tabs = panel.Row("Tabs", 12);
    tabs.Preferred(-1, 64).ChildAlignment(engine::TextAnchor::MiddleLeft);
    // The group has to sit on the same object as tabContainer, where the menu looks for it when it
    // adds a tab's toggle.
    tabs.object()->AddComponent<engine::ToggleGroup>();
    menu->tabContainer = tabs.object();
    UiNode pages = panel.Child("Pages");
    // The pages take the height left by the padding, the title of 56, the tabs of 64 and the close
    // button. Title, tabs, pages and close are four children, hence three spacings; another child
    // needs its height and one more spacing taken off here.
    pages.Preferred(-1, kMenuHeight - 2 * ViewStyle::kPadding - 56 - 64 - ViewStyle::kButtonHeight -
                            3 * ViewStyle::kSpacing);
    menu->panelContainer = pages.object();
    UiNode close = ViewStyle::Button(panel, "Close", "Close");
    close.OnClick(static_cast<Halvorn::UI::MenuBase*>(menu), &Halvorn::UI::MenuBase::Close);
    close.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = menu;
    return root;
}

// The badge: a small button in the top-right corner of the main-menu screens, below the
// level badge, on its own canvas above them.
std::unique_ptr<engine::GameObject> Button() {
    auto root = ViewStyle::ViewRoot("DebugButton", kButtonSortingOrder);
    UiNode ui(root.get());
    ui.Stretch();
    UiNode badge = ui.Child("DebugBadge");
    // Anchored to the top-right corner, so the negative offsets move the badge left and down from
    // it whatever the screen size.
    badge.Anchors({1, 1}, {1, 1}).Size(96, 48).At(-60, -124);
    auto* back = badge.object()->AddComponent<engine::Image>();
    back->color = Palette::Warning;
    auto* button = badge.object()->AddComponent<DebugButton>();
    // Only the template's reference is stored; the menu itself is made on a click.
    button->debugMenuAssetReference = Halvorn::AssetManagement::AssetReference(kDebugMenu);
    UiNode label = ViewStyle::Label(badge, "Label", "Debug", TextRole::Small);
    label.Stretch(4, 2, 4, 2);
    label.Get<engine::TextGraphic>()->color = Palette::Cream;
    return root;
}

}  // namespace

void Register() {
    // Hands over the functions without calling them here.
    engine::PrefabRegistry::Register(kDebugMenu, Menu);
    engine::PrefabRegistry::Register(kDebugMenuTab, Tab);
    engine::PrefabRegistry::Register(kDebugMenuPanel, Panel);
    engine::PrefabRegistry::Register(kDefaultDebugEntry, DefaultEntry);
    // The names of the three component rows are the constants the components' template overrides
    // use, so an entry's override leads to the builder registered here.
    engine::PrefabRegistry::Register(kInputFieldDebugEntryTemplate, InputFieldEntry);
    engine::PrefabRegistry::Register(kCoordinatesDebugEntryTemplate, CoordinatesEntry);
    engine::PrefabRegistry::Register(kDropdownDebugEntryTemplate, DropdownEntry);
    engine::PrefabRegistry::Register(kDebugButton, Button);
}

}  // namespace DebugTemplates
