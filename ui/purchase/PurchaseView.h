#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "ui/views/View.h"

namespace engine {
class Transform;
}
class AccountManager;
class AnalyticsEvent;
class CostDisplay;
class CostsDescription;
class FormatLabel;
class GenericMessageManager;
class ItemDescription;
class LocalizeTextBase;
class PurchaseInfoComponentDescription;
class UIAnalyticsEventTrigger;

// The offer of an amount of an item for a price, with a buy button. The opener sets what is
// bought and how: the purchase callback gets a success and a failure action. A bought offer
// closes; one the player cannot pay shows the price's not-enough message, sends the not-enough
// analytics event and stays open.
class PurchaseView : public View {
  public:
    using Action = std::function<void()>;
    using TryPurchaseCallback = std::function<void(Action success, Action failure)>;

    static constexpr const char* kTemplate = "Templates/UI/Overlays/PurchaseView";

    engine::Event<> PurchaseSucceed;
    engine::Event<> PurchaseFailed;
    TryPurchaseCallback tryPurchaseCallback;

    engine::Ref<LocalizeTextBase> messageLabel;
    engine::Ref<LocalizeTextBase> descriptionLabel;
    // Optional.
    engine::Ref<FormatLabel> countLabel;
    engine::Ref<engine::Transform> iconContainer;
    engine::Ref<CostDisplay> costDisplay;
    engine::Ref<UIAnalyticsEventTrigger> notEnoughCurrencyAnalyticsEventTrigger;
    std::vector<engine::Ref<UIAnalyticsEventTrigger>> uiEventTriggers;

    GenericMessageManager* messageManager = nullptr;
    AccountManager* accountManager = nullptr;

    const ItemDescription* itemDescription() const { return itemDescription_; }
    const PurchaseInfoComponentDescription* purchaseInfo() const { return purchaseInfo_; }
    int amount() const { return amount_; }
    const CostsDescription* costs() const { return costs_; }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetPurchaseDetails(const ItemDescription* itemDescription, int amount,
                            const CostsDescription* costs);
    // The buy button.
    void OnBuyButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPurchaseSucceeded();
    void OnPurchaseFailed();
    void AddPurchaseParameters(AnalyticsEvent& analyticsEvent);
    void AddNotEnoughCurrencyInfo(AnalyticsEvent& analyticsEvent);
    void StopListeningToUIEvents();

    const ItemDescription* itemDescription_ = nullptr;
    const PurchaseInfoComponentDescription* purchaseInfo_ = nullptr;
    int amount_ = 0;
    const CostsDescription* costs_ = nullptr;
    bool listeningToUIEvents_ = false;
};

namespace PurchaseViewTemplate {
// Registers the view's template under PurchaseView::kTemplate. Harmless to call twice.
void Register();
}  // namespace PurchaseViewTemplate
