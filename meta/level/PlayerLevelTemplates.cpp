#include "meta/level/PlayerLevelTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "meta/level/PlayerLevelDisplays.h"
#include "meta/level/PlayerLevelView.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"
#include "ui/widgets/MenuKeyButtonShortcut.h"
#include "ui/widgets/ProgressBar.h"

namespace PlayerLevelTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

void Tag(UiNode& node, const std::string& tag) {
    node.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{tag});
}

engine::UiNode Localized(engine::UiNode& parent, const std::string& name, const std::string& key,
                         TextRole role) {
    engine::UiNode node = ViewStyle::Label(parent, name, key, role);
    node.object()->AddComponent<LocalizeText>()->localizationIdentifier = key;
    return node;
}

engine::UiNode LocalizedButton(engine::UiNode& parent, const std::string& name, const std::string& key) {
    engine::UiNode node = ViewStyle::Button(parent, name, key);
    node.object()->Find("Label")->AddComponent<LocalizeText>()->localizationIdentifier = key;
    return node;
}

// A bar in the house frames whose fill the progress bar sizes.
ProgressBar* Bar(UiNode& parent, const std::string& name, float width, float height) {
    UiNode bar = parent.Picture(name, ViewStyle::FrameSprite(HouseStyle::Frames::BarBack),
                                engine::Image::Type::Sliced);
    bar.Preferred(width, height);
    UiNode fill =
        bar.Picture("Fill", ViewStyle::FrameSprite(HouseStyle::Frames::BarFill), engine::Image::Type::Sliced);
    fill.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(0, 0);
    auto* progressBar = bar.object()->AddComponent<ProgressBar>();
    progressBar->fillContainer = bar.rect();
    progressBar->fillRect = fill.rect();
    return progressBar;
}

std::unique_ptr<engine::GameObject> PlayerLevelViewTemplate() {
    auto root = ViewStyle::ViewRoot("PlayerLevelView", 40);
    auto* view = root->AddComponent<PlayerLevelView>();
    view->viewType = ViewType::Overlay;
    view->rewardTemplate = kLevelRewardRow;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 760);
    Localized(panel, "Title", "UI_LevelTitle", TextRole::Heading).Preferred(-1, 72);

    // The level and the bar towards the next one.
    UiNode progress = panel.Row("Progress", ViewStyle::kSpacing);
    progress.Preferred(-1, 72).ChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* itemDisplay = progress.object()->AddComponent<PlayerLevelItemDisplay>();
    view->playerLevelDisplay = itemDisplay;
    auto* progressDisplay = progress.object()->AddComponent<PlayerLevelProgressDisplay>();
    UiNode level = ViewStyle::Label(progress, "Level", "0", TextRole::Number);
    level.Preferred(80, 72);
    UiNode bar = progress.Child("BarColumn");
    bar.Preferred(380, 72);
    ProgressBar* progressBar = Bar(bar, "Bar", 380, 36);
    UiNode barLabel = ViewStyle::Label(bar, "BarLabel", "N/A", TextRole::Small);
    barLabel.Stretch();
    progressDisplay->progressBar = progressBar;
    progressDisplay->levelLabel = level.Get<engine::TextGraphic>();
    progressDisplay->progressBarLabel = barLabel.Get<engine::TextGraphic>();

    Localized(panel, "RewardsTitle", "UI_LevelRewards", TextRole::Body).Preferred(-1, 56);
    UiNode rewards = panel.Column("Rewards", 8);
    rewards.Preferred(-1, 360);
    view->rewardContainer = rewards.object()->transform();

    UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode close = LocalizedButton(buttons, "Close", "UI_Close");
    close.OnClick(static_cast<View*>(view), &View::Back);
    close.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    UiNode levelUp = LocalizedButton(buttons, "LevelUp", "UI_LevelUp");
    levelUp.OnClick(view, &PlayerLevelView::OnLevelUp);
    Tag(levelUp, kLevelUpButtonTag);
    view->levelUpButton = levelUp.Get<engine::Button>();
    return root;
}

// A row of a reward of balance data: its icon and its name. The reward description display
// that fills it is added by the rewards screens' templates.
std::unique_ptr<engine::GameObject> LevelRewardRow() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("LevelRewardRow");
    UiNode row(root.get());
    row.Size(ViewStyle::kPanelWidth - 2 * ViewStyle::kPadding, 64);
    row.Preferred(-1, 64);
    UiNode line = row.Row("Line", 12);
    line.Stretch().ChildAlignment(engine::TextAnchor::MiddleLeft);
    line.Child("Icon").Preferred(56, 56);
    ViewStyle::Label(line, "Name", "", TextRole::Body).Preferred(400, 56);
    return root;
}

}  // namespace

void Register() {
    engine::PrefabRegistry::Register(kPlayerLevelView, PlayerLevelViewTemplate);
    engine::PrefabRegistry::Register(kLevelRewardRow, LevelRewardRow);
}

}  // namespace PlayerLevelTemplates
