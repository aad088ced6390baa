/*
 * Fills the purchase offer, runs the opener's purchase callback and reports the outcome, then
 * builds the template the view is created from. SetPurchaseDetails stores the item, amount and
 * costs that the later steps read, and hooks the item's analytics parameters onto the button
 * triggers. A buy click hands two actions to tryPurchaseCallback: success raises its event and
 * goes back, failure shows a message, fires the not-enough trigger and raises its event. The
 * triggers call back into the view while an event is being sent, so the handlers must be attached
 * before and removed when the view is disabled.
 */
#include "ui/purchase/PurchaseView.h"

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/AccountManager.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/MetaComponentDescriptions.h"
#include "state/user/LocalUser.h"
#include "ui/analytics/UIAnalyticsEventTrigger.h"
#include "ui/items/CostDisplay.h"
#include "ui/labels/CountLabel.h"
#include "ui/labels/FormatLabel.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/templates/ViewStyle.h"

// Both services are optional: without them a failed purchase shows no message, but still fires its
// trigger and raises PurchaseFailed.
void PurchaseView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    messageManager = serviceLocator.GetServiceOrDefault<GenericMessageManager>();
    accountManager = serviceLocator.GetServiceOrDefault<AccountManager>();
    View::AssignServices(serviceLocator);
}

// May be called again with another offer: texts, icon and price are replaced and the trigger
// handlers renewed. The item and costs are kept as plain pointers, so the caller must keep both
// alive while the view uses them. A null item empties the texts and the icon, and null costs clear
// the price.
void PurchaseView::SetPurchaseDetails(const ItemDescription* itemDescription, int amount,
                                      const CostsDescription* costs) {
    itemDescription_ = itemDescription;
    amount_ = amount;
    costs_ = costs;
    if (LocalizeTextBase* label = messageLabel.Get())
        label->text(itemDescription ? itemDescription->displayName : std::string());
    if (LocalizeTextBase* label = descriptionLabel.Get())
        label->text(itemDescription ? itemDescription->description : std::string());
    if (FormatLabel* label = countLabel.Get())
        label->Format(FormatArg(amount));
    if (engine::Transform* icons = iconContainer.Get()) {
        // Children are destroyed at once and the list shrinks, so the loop runs from the last
        // index down; counting up would skip every second child.
        for (int i = icons->childCount() - 1; i >= 0; --i)
            engine::DestroyImmediate(icons->GetChild(i)->gameObject());
        if (itemDescription)
            itemDescription->CreateIcon(*icons);
    }
    // Only the first cost is displayed, the same one that supplies the not-enough message and its
    // analytics info.
    if (CostDisplay* display = costDisplay.Get())
        display->SetObjectToConsume(costs ? costs->first() : nullptr);
    // Handlers from an earlier call go first, otherwise a second call would add each parameter
    // twice. An item without purchase info then leaves the triggers without a handler.
    StopListeningToUIEvents();
    purchaseInfo_ = itemDescription
                        ? itemDescription->FindComponentDescription<PurchaseInfoComponentDescription>()
                        : nullptr;
    if (!purchaseInfo_)
        return;
    for (const auto& trigger : uiEventTriggers)
        if (UIAnalyticsEventTrigger* live = trigger.Get())
            live->onTriggered.Add(this, &PurchaseView::AddPurchaseParameters);
    listeningToUIEvents_ = true;
}

void PurchaseView::OnEnable() {
    View::OnEnable();
    // This handler depends on the view being enabled and not on the item, so it is paired with
    // OnDisable instead of SetPurchaseDetails.
    if (UIAnalyticsEventTrigger* trigger = notEnoughCurrencyAnalyticsEventTrigger.Get())
        trigger->onTriggered.Add(this, &PurchaseView::AddNotEnoughCurrencyInfo);
}

void PurchaseView::OnDisable() {
    if (UIAnalyticsEventTrigger* trigger = notEnoughCurrencyAnalyticsEventTrigger.Get())
        trigger->onTriggered.Remove(this, &PurchaseView::AddNotEnoughCurrencyInfo);
    StopListeningToUIEvents();
    View::OnDisable();
}

// The flag makes this harmless when nothing is attached, so both SetPurchaseDetails and OnDisable
// can call it freely. Triggers that have been destroyed meanwhile are skipped.
void PurchaseView::StopListeningToUIEvents() {
    if (!listeningToUIEvents_)
        return;
    for (const auto& trigger : uiEventTriggers)
        if (UIAnalyticsEventTrigger* live = trigger.Get())
            live->onTriggered.Remove(this, &PurchaseView::AddPurchaseParameters);
    listeningToUIEvents_ = false;
}

void PurchaseView::AddPurchaseParameters(AnalyticsEvent& analyticsEvent) {
    if (!purchaseInfo_)
        return;
    for (const auto& parameter : purchaseInfo_->purchaseUIEventParameters)
        if (parameter)
            analyticsEvent.AddParam(parameter->parameter, parameter->value);
}

// Runs inside the trigger fired by OnPurchaseFailed, before the event goes out. Without a user or
// a cost the event is sent without the extra info.
void PurchaseView::AddNotEnoughCurrencyInfo(AnalyticsEvent& analyticsEvent) {
    LocalUser* user = accountManager ? accountManager->localUser.get() : nullptr;
    const CostDescription* cost = costs_ ? costs_->first() : nullptr;
    if (!user || !cost)
        return;
    // The cost picks its info by the event's name and may have none for it, in which case nothing
    // is added.
    if (auto info = cost->GetAnalyticsInfo(*user, analyticsEvent.eventName))
        info->Populate(analyticsEvent, true);
}

void PurchaseView::OnBuyButtonClicked() {
    if (!tryPurchaseCallback)
        return;
    // The purchase may be answered after the view is gone. The actions therefore hold a reference
    // that turns empty with the view, and a late answer does nothing.
    const engine::Ref<PurchaseView> self(this);
    tryPurchaseCallback(
        [self] {
            if (PurchaseView* view = self.Get())
                view->OnPurchaseSucceeded();
        },
        [self] {
            if (PurchaseView* view = self.Get())
                view->OnPurchaseFailed();
        });
}

// Listeners are told while the view is still open; Back comes last because it closes the view.
void PurchaseView::OnPurchaseSucceeded() {
    PurchaseSucceed();
    Back();
}

// The message and the analytics event come before PurchaseFailed, so listeners of that event find
// both already done. The view is not closed, and the player can try again.
void PurchaseView::OnPurchaseFailed() {
    const CostDescription* cost = costs_ ? costs_->first() : nullptr;
    LocalUser* user = accountManager ? accountManager->localUser.get() : nullptr;
    if (cost && user && messageManager)
        messageManager->ShowMessage(cost->GetNotEnoughMessage(*user));
    if (UIAnalyticsEventTrigger* trigger = notEnoughCurrencyAnalyticsEventTrigger.Get())
        trigger->Trigger();
    PurchaseFailed();
}

namespace PurchaseViewTemplate {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

// Builds the object tree and wires the view's references to it. The child names also serve as
// lookup paths, such as "Panel/Buttons/Buy", so renaming one breaks whoever finds it by path.
std::unique_ptr<engine::GameObject> Build() {
    auto root = ViewStyle::ViewRoot("PurchaseView", 40);
    auto* view = root->AddComponent<PurchaseView>();
    view->viewType = ViewType::Overlay;
    UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 620);
    UiNode name = ViewStyle::Label(panel, "Name", "", TextRole::Heading);
    name.Preferred(-1, 60);
    view->messageLabel = name.object()->AddComponent<LocalizeText>();
    UiNode icon = panel.Child("Icon");
    icon.Preferred(-1, 140);
    view->iconContainer = icon.object()->transform();
    UiNode amount = ViewStyle::Label(panel, "Amount", "", TextRole::Heading);
    amount.Preferred(-1, 56);
    auto* format = amount.object()->AddComponent<FormatLabel>();
    format->formatString = "x{0}";
    // FormatLabel only produces the string, and this handler passes it to the text: an amount of
    // 70 becomes "x70". The reference guards against the text being destroyed before the label.
    const engine::Ref<engine::TextGraphic> amountText(amount.Get<engine::TextGraphic>());
    format->formattedEvent.Add([amountText](const std::string& text) {
        if (engine::TextGraphic* live = amountText.Get())
            live->SetText(text);
    });
    view->countLabel = format;
    UiNode description = ViewStyle::Label(panel, "Description", "", TextRole::Body);
    description.Preferred(-1, 120);
    view->descriptionLabel = description.object()->AddComponent<LocalizeText>();
    UiNode price = panel.Row("Price", ViewStyle::kSpacing);
    price.Preferred(-1, 64).ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode priceIcon = price.Child("Icon");
    priceIcon.Preferred(56, 56);
    UiNode priceCount = ViewStyle::Label(price, "Count", "", TextRole::Body);
    priceCount.Preferred(120, 56);
    auto* cost = price.object()->AddComponent<CostDisplay>();
    cost->iconContainer = priceIcon.object()->transform();
    auto* count = priceCount.object()->AddComponent<CountLabel>();
    count->label = priceCount.Get<engine::TextGraphic>();
    cost->countLabel = count;
    view->costDisplay = cost;
    UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode close = ViewStyle::LocalizedButton(buttons, "Close", "UI_Close");
    UIAnalyticsEventTrigger* closeTrigger =
        UIAnalyticsEventTrigger::AttachTo(*close.Get<engine::Button>(), "PurchaseView");
    close.OnClick(static_cast<View*>(view), &View::Back);
    UiNode buy = ViewStyle::LocalizedButton(buttons, "Buy", "UI_Buy");
    UIAnalyticsEventTrigger* buyTrigger =
        UIAnalyticsEventTrigger::AttachTo(*buy.Get<engine::Button>(), "PurchaseView");
    buy.OnClick(view, &PurchaseView::OnBuyButtonClicked);
    // Only the two button triggers receive the item's purchase parameters; the not-enough trigger
    // below stays out of this list and gets the cost's info instead.
    view->uiEventTriggers = {closeTrigger, buyTrigger};
    // Sent from code when the price cannot be paid.
    auto* notEnough = panel.object()->AddComponent<UIAnalyticsEventTrigger>();
    // No button is attached to this trigger, so its name, action and type are set by hand.
    notEnough->uiName("NotEnoughCurrency");
    notEnough->uiAction("Fail");
    notEnough->uiType("PurchaseView");
    view->notEnoughCurrencyAnalyticsEventTrigger = notEnough;
    return root;
}

}  // namespace

void Register() {
    // A static local is initialised once, so the template is registered on the first call and
    // later calls do nothing.
    static const bool registered = [] {
        engine::PrefabRegistry::Register(PurchaseView::kTemplate, Build);
        return true;
    }();
    (void)registered;
}

}  // namespace PurchaseViewTemplate
