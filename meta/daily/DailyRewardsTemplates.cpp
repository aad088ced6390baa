/*
 * Builds the daily rewards overlay in code and registers its builder under the view's prefab key.
 * The builder creates the root with its view component first, then adds the shade and a centred
 * panel holding the title, reward list and open button, which are wired back to that component.
 */
#include "meta/daily/DailyRewardsTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/UiBuilder.h"
#include "meta/daily/DailyRewardsView.h"
#include "meta/templates/MetaViewTemplates.h"
#include "meta/views/rewards/RewardDisplays.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"

namespace DailyRewardsTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

std::unique_ptr<engine::GameObject> DailyRewardsViewTemplate() {
    auto root = ViewStyle::ViewRoot("DailyRewardsView", 45);
    auto* view = root->AddComponent<DailyRewardsView>();
    view->viewType = ViewType::Overlay;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 520);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_DailyTitle", TextRole::Heading).Preferred(-1, 64);
    // The view keeps this pointer to reach the list that was built inside the panel.
    view->rewardList = MetaViewTemplates::RewardList(panel);
    UiNode open = ViewStyle::LocalizedButton(panel, "Open", "UI_Redeem");
    // The view sits on the root above this button, so the handler's target belongs to the same
    // object tree.
    open.OnClick(view, &DailyRewardsView::OnRedeem);
    open.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{kOpenButtonTag});
    return root;
}

}  // namespace

void Register() {
    // Passes the builder function itself, not a finished object tree.
    engine::PrefabRegistry::Register(kDailyRewardsView, DailyRewardsViewTemplate);
}

}  // namespace DailyRewardsTemplates
