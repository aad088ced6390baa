#include "ui/purchase/PurchaseView.h"

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Text.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/AccountManager.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemDescription.h"
#include "state/user/LocalUser.h"
#include "ui/items/CostDisplay.h"
#include "ui/labels/CountLabel.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/templates/ViewStyle.h"

void PurchaseView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    View::AssignServices(serviceLocator);
    messageManager = serviceLocator.GetServiceOrDefault<GenericMessageManager>();
    accountManager = serviceLocator.GetServiceOrDefault<AccountManager>();
}

void PurchaseView::SetPurchaseDetails(const ItemDescription* item, int amount,
                                      const CostsDescription* costs) {
    item_ = item;
    amount_ = amount;
    costs_ = costs;
    if (engine::Transform* icons = iconContainer.Get()) {
        for (int i = icons->childCount() - 1; i >= 0; --i)
            engine::DestroyImmediate(icons->GetChild(i)->gameObject());
        if (item)
            item->CreateIcon(*icons);
    }
    if (engine::TextGraphic* label = amountLabel.Get())
        label->SetText("x" + std::to_string(amount));
    if (CostDisplay* display = costDisplay.Get())
        display->SetObjectToConsume(costs ? costs->first() : nullptr);
}

std::string PurchaseView::NotEnoughMessage() const {
    LocalUser* user = accountManager ? accountManager->localUser.get() : nullptr;
    if (user && costs_ && costs_->first()) {
        const std::string own = costs_->first()->GetNotEnoughMessage(*user);
        if (!own.empty())
            return own;
    }
    return notEnoughMessageId;
}

void PurchaseView::Buy() {
    if (!purchaseCallback)
        return;
    const engine::Ref<PurchaseView> self(this);
    purchaseCallback(
        [self] {
            if (PurchaseView* view = self.Get())
                view->Close();
        },
        [self] {
            PurchaseView* view = self.Get();
            if (view && view->messageManager)
                view->messageManager->ShowMessage(view->NotEnoughMessage());
        });
}

namespace PurchaseViewTemplate {
namespace {

std::unique_ptr<engine::GameObject> Build() {
    auto root = ViewStyle::ViewRoot("PurchaseView", 40);
    auto* view = root->AddComponent<PurchaseView>();
    view->viewType = ViewType::Overlay;
    engine::UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    engine::UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 460);
    engine::UiNode icon = panel.Child("Icon");
    icon.Preferred(-1, 140);
    view->iconContainer = icon.object()->transform();
    engine::UiNode amount = ViewStyle::Label(panel, "Amount", "", HouseStyle::TextRole::Heading);
    amount.Preferred(-1, 64);
    view->amountLabel = amount.Get<engine::TextGraphic>();
    engine::UiNode price = panel.Row("Price", ViewStyle::kSpacing);
    price.Preferred(-1, 64).ChildAlignment(engine::TextAnchor::MiddleCenter);
    engine::UiNode priceIcon = price.Child("Icon");
    priceIcon.Preferred(56, 56);
    engine::UiNode priceCount = ViewStyle::Label(price, "Count", "", HouseStyle::TextRole::Body);
    priceCount.Preferred(120, 56);
    auto* cost = price.object()->AddComponent<CostDisplay>();
    cost->iconContainer = priceIcon.object()->transform();
    auto* count = priceCount.object()->AddComponent<CountLabel>();
    count->label = priceCount.Get<engine::TextGraphic>();
    cost->countLabel = count;
    view->costDisplay = cost;
    engine::UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    ViewStyle::LocalizedButton(buttons, "Close", "UI_Close").OnClick(static_cast<View*>(view), &View::Back);
    ViewStyle::LocalizedButton(buttons, "Buy", "UI_Buy").OnClick(view, &PurchaseView::Buy);
    return root;
}

}  // namespace

void Register() {
    static const bool registered = [] {
        engine::PrefabRegistry::Register(PurchaseView::kTemplate, Build);
        return true;
    }();
    (void)registered;
}

}  // namespace PurchaseViewTemplate
