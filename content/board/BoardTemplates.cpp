#include "content/board/BoardTemplates.h"

#include "board/templates/ItemFeatureParts.h"
#include "content/board/BoardGameViewTemplate.h"
#include "content/board/EnergyRefillPart.h"
#include "content/board/MergeableRewardsPart.h"
#include "content/board/RowWidthFitter.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "meta/level/PlayerLevelTemplates.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderTemplates.h"

namespace BoardTemplates {

void Register() {
    // The item features' parts join the slot view before it is first built.
    ItemFeatureParts::Add();
    RegisterSlotView();
    RegisterBoardGameView();
    RegisterItemInfoPanel();
    RegisterItemDescriptionOverlays();
    RegisterInventory();
    RegisterEventGameViews();
    // The oil's countdown and refill on the energy counter.
    EnergyRefillPart::Add();
    // The waiting rewarded items, beside the Storage Chest.
    MergeableRewardsPart::Add();
    // The orders fill the strip left for them, their manager next to the board's loader.
    // The cards' row is the strip's scrolled content, as wide as its cards.
    BoardGameViewTemplate::AddPart("OrderStrip", [](BoardGameViewTemplate::Parts& parts) {
        if (!parts.area.loader)
            return;
        OrderManager* manager = OrderTemplates::BuildStrip(parts.orders, *parts.area.loader);
        auto* scroll = parts.orders.object()->GetComponent<engine::ScrollRect>();
        auto* row = manager ? dynamic_cast<engine::RectTransform*>(manager->orderContainer) : nullptr;
        if (!scroll || !row)
            return;
        row->SetAnchors({0, 0}, {0, 1});
        row->SetPivot({0, 0.5f});
        row->SetAnchoredPosition({0, 0});
        row->SetSizeDelta({row->ParentRect().width, 0});
        row->gameObject()->AddComponent<RowWidthFitter>();
        scroll->content = row;
    });
    // The level badge sits in the top bar, as on the home screen.
    BoardGameViewTemplate::AddPart("LevelButton", [](BoardGameViewTemplate::Parts& parts) {
        PlayerLevelTemplates::Register();
        if (auto badge = engine::PrefabRegistry::Build(PlayerLevelTemplates::kLevelButton)) {
            engine::UiNode(badge.get()).Preferred(BoardGameViewTemplate::kLevelBadgeWidth, 64);
            engine::GameObject::Adopt(std::move(badge), parts.hud.object(), false);
        }
    });
}

}  // namespace BoardTemplates
