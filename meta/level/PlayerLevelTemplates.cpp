/*
 * Builds the level screen, its reward row, the level-up rewards screen and the level badge in
 * code, and registers each under its key. Each template creates a detached object tree, wires the
 * parts its components refer to, and returns ownership of the root. The templates find each other
 * by key only: the badge's flow names the two screens, and the level screen names the reward row.
 * A key used here therefore has to be among those in Register.
 */
#include "meta/level/PlayerLevelTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/level/PlayerLevelDisplays.h"
#include "meta/level/PlayerLevelFlowController.h"
#include "meta/level/PlayerLevelView.h"
#include "meta/templates/MetaViewTemplates.h"
#include "meta/views/rewards/RewardDisplays.h"
#include "meta/views/rewards/RewardsView.h"
#include "state/costs/BalanceData.h"
#include "state/items/ItemIdConstants.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"
#include "ui/widgets/MenuKeyButtonShortcut.h"
#include "ui/widgets/ProgressBar.h"

namespace PlayerLevelTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

// The bar, the column around it and the count label all take their size from these, so a change
// here keeps them lined up.
constexpr float kBarWidth = 380;
constexpr float kBarHeight = 36;
constexpr int kLevelNumberSize = 44;

void Tag(UiNode& node, const std::string& tag) {
    node.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{tag});
}

std::unique_ptr<engine::GameObject> PlayerLevelViewTemplate() {
    auto root = ViewStyle::ViewRoot("PlayerLevelView", 40);
    auto* view = root->AddComponent<PlayerLevelView>();
    view->viewType = ViewType::Overlay;
    // Only the key is stored; the row itself is the LevelRewardRow template registered below.
    view->rewardTemplate = kLevelRewardRow;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 760);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_LevelTitle", TextRole::Heading).Preferred(-1, 72);

    // The level and the bar towards the next one.
    UiNode progress = panel.Row("Progress", ViewStyle::kSpacing);
    progress.Preferred(-1, 72).ChildAlignment(engine::TextAnchor::MiddleCenter);
    // No auto initializer is added here, unlike on the badge. The view gets the item display
    // instead, and the progress display beside it receives the item through that.
    auto* itemDisplay = progress.object()->AddComponent<PlayerLevelItemDisplay>();
    view->playerLevelDisplay = itemDisplay;
    auto* progressDisplay = progress.object()->AddComponent<PlayerLevelProgressDisplay>();
    // The number dark on the panel, the bar at its full size with its count light on it.
    UiNode level = ViewStyle::Label(progress, "Level", "0", TextRole::Number);
    level.Preferred(80, 72);
    level.Get<engine::TextGraphic>()->SetFontSize(kLevelNumberSize);
    level.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Ink;
    UiNode bar = progress.Child("BarColumn");
    bar.Preferred(kBarWidth, 72);
    ProgressBar* progressBar = MetaViewTemplates::Bar(bar, "Bar", kBarWidth, kBarHeight);
    // Centred in a column 72 high, the bar of 36 leaves 18 free above and below, in line with the
    // level number.
    UiNode(progressBar->gameObject()).AnchorAt({0.5f, 0.5f}).Size(kBarWidth, kBarHeight);
    UiNode barLabel = ViewStyle::Label(bar, "BarLabel", "N/A", TextRole::Small);
    // The label is 24 narrower than the bar, 356 against 380, which keeps 12 clear at each end. It
    // is created after the bar so that it is drawn over it.
    barLabel.AnchorAt({0.5f, 0.5f}).Size(kBarWidth - 24, kBarHeight);
    barLabel.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    // The progress display finds its parts only through these references. The texts "0" and "N/A"
    // given above match what it shows before its first item.
    progressDisplay->progressBar = progressBar;
    progressDisplay->levelLabel = level.Get<engine::TextGraphic>();
    progressDisplay->progressBarLabel = barLabel.Get<engine::TextGraphic>();

    ViewStyle::LocalizedLabel(panel, "RewardsTitle", "UI_NextLevelRewards", TextRole::Body).Preferred(-1, 56);
    UiNode rewards = panel.Column("Rewards", 8);
    rewards.Preferred(-1, 360);
    // The rows are not built here; the view gets the container they belong in.
    view->rewardContainer = rewards.object()->transform();

    UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode close = ViewStyle::LocalizedButton(buttons, "Close", "UI_Close");
    // The cast makes the object's type match View::Back, which is a member of the base class.
    close.OnClick(static_cast<View*>(view), &View::Back);
    close.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    UiNode levelUp = ViewStyle::LocalizedButton(buttons, "LevelUp", "UI_LevelUp");
    levelUp.OnClick(view, &PlayerLevelView::OnLevelUp);
    Tag(levelUp, kLevelUpButtonTag);
    view->levelUpButton = levelUp.Get<engine::Button>();
    return root;
}

// A row of a reward of balance data: its icon and the count it pays.
std::unique_ptr<engine::GameObject> LevelRewardRow() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("LevelRewardRow");
    UiNode row(root.get());
    // The width is that of the panel less its padding on both sides, so a row fills the panel's
    // inner width exactly.
    row.Size(ViewStyle::kPanelWidth - 2 * ViewStyle::kPadding, 64);
    row.Preferred(-1, 64);
    auto* display = root->AddComponent<RewardDescriptionDisplay>();
    UiNode line = row.Row("Line", 16);
    line.Stretch().ChildAlignment(engine::TextAnchor::MiddleCenter);
    // Left empty on purpose: it becomes the iconContainer of the display, which also gets the text
    // for the count.
    UiNode icon = line.Child("Icon");
    icon.Preferred(56, 56);
    UiNode count = ViewStyle::Label(line, "Count", "", TextRole::Number);
    count.Preferred(160, 56);
    count.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Ink;
    count.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    display->iconContainer = icon.object()->transform();
    display->countText = count.Get<engine::TextGraphic>();
    return root;
}

// What a level-up paid.
std::unique_ptr<engine::GameObject> LevelRewardsViewTemplate() {
    auto root = ViewStyle::ViewRoot("LevelRewardsView", 45);
    auto* view = root->AddComponent<RewardsView>();
    view->viewType = ViewType::Overlay;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 480);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_RewardsTitle", TextRole::Heading).Preferred(-1, 64);
    // The list is built into the panel before the button, so it stands between the title and
    // "Collect". The flow fills it through SetRewards when it shows the view.
    view->rewardList = MetaViewTemplates::RewardList(panel);
    UiNode close = ViewStyle::LocalizedButton(panel, "Collect", "UI_Collect");
    close.OnClick(static_cast<View*>(view), &View::Back);
    close.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    return root;
}

// The level badge: the player's level over a gauge of the progress. Pressing it opens the level
// screen through the flow it carries.
std::unique_ptr<engine::GameObject> LevelButtonTemplate() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("LevelButton");
    UiNode ui(root.get());
    ui.Size(112, 72).Preferred(112, 72);
    UiNode button = ViewStyle::Button(ui, "Button", "");
    button.Stretch();
    Tag(button, kLevelButtonTag);
    // The flow sits on the badge itself, so it lives as long as the badge does. The two references
    // must carry the keys under which the screens are registered.
    auto* flow = root->AddComponent<PlayerLevelFlowController>();
    flow->levelViewReference = Halvorn::AssetManagement::AssetReference(kPlayerLevelView);
    flow->rewardsViewReference = Halvorn::AssetManagement::AssetReference(kLevelRewardsView);
    auto* levelButton = root->AddComponent<PlayerLevelButton>();
    levelButton->flowController = flow;
    button.OnClick(levelButton, &PlayerLevelButton::TriggerFlow);

    auto* itemDisplay = root->AddComponent<PlayerLevelItemDisplay>();
    auto* initializer = root->AddComponent<PlayerLevelItemDisplayAutoInitializer>();
    initializer->itemDisplay = itemDisplay;
    // Looked up when the badge is built, not when the template is registered, so the balance data
    // has to be there by then.
    initializer->itemDescription = FindBalanceData<ItemDescription>(ItemIdConstants::LEVEL_ID);
    auto* levelDisplay = root->AddComponent<PlayerLevelLevelDisplay>();
    UiNode gauge = button.Picture("Gauge", ViewStyle::FrameSprite(HouseStyle::Frames::BarFill),
                                  engine::Image::Type::Filled);
    // The anchors span the button's bottom edge and the size is relative to that span: on the 112
    // wide badge, -16 gives a gauge 96 wide with 8 free at each side. It is 12 high and starts 6
    // above the edge.
    gauge.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-16, 12).At(0, 6);
    // The gauge lies over the button and would otherwise catch presses meant for it.
    gauge.Get<engine::Image>()->raycastTarget = false;
    levelDisplay->levelGauge = gauge.Get<engine::Image>();
    // Relies on ViewStyle::Button naming its text child "Label". The button was made with an empty
    // text because the level display writes the number there.
    levelDisplay->levelLabel = button.object()->Find("Label")->GetComponent<engine::TextGraphic>();
    return root;
}

}  // namespace

// Has to run before any of these keys is used to create an object. Only the functions are handed
// over here.
void Register() {
    engine::PrefabRegistry::Register(kPlayerLevelView, PlayerLevelViewTemplate);
    engine::PrefabRegistry::Register(kLevelRewardRow, LevelRewardRow);
    engine::PrefabRegistry::Register(kLevelRewardsView, LevelRewardsViewTemplate);
    engine::PrefabRegistry::Register(kLevelButton, LevelButtonTemplate);
}

}  // namespace PlayerLevelTemplates
