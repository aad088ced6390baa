#pragma once

#include <functional>
#include <string>

#include "ui/views/View.h"

namespace engine {
class Transform;
class TextGraphic;
}  // namespace engine
class AccountManager;
class CostDisplay;
class CostsDescription;
class GenericMessageManager;
class ItemDescription;

// The offer of an amount of an item for a price, with a buy button. The opener sets what is
// bought and how: the purchase callback gets a success and a failure action. A bought offer
// closes; one the player cannot pay shows the price's not-enough message and stays open.
class PurchaseView : public View {
  public:
    using Action = std::function<void()>;
    using PurchaseCallback = std::function<void(Action success, Action failure)>;

    static constexpr const char* kTemplate = "Templates/UI/Overlays/PurchaseView";

    engine::Ref<engine::Transform> iconContainer;
    engine::Ref<engine::TextGraphic> amountLabel;
    engine::Ref<CostDisplay> costDisplay;
    // Shown when the price cannot be paid and the price names no message of its own.
    std::string notEnoughMessageId = "NotEnoughCash";
    GenericMessageManager* messageManager = nullptr;
    AccountManager* accountManager = nullptr;
    PurchaseCallback purchaseCallback;

    const ItemDescription* item() const { return item_; }
    int amount() const { return amount_; }
    const CostsDescription* costs() const { return costs_; }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetPurchaseDetails(const ItemDescription* item, int amount, const CostsDescription* costs);
    // The buy button.
    void Buy();

  private:
    std::string NotEnoughMessage() const;

    const ItemDescription* item_ = nullptr;
    int amount_ = 0;
    const CostsDescription* costs_ = nullptr;
};

namespace PurchaseViewTemplate {
// Registers the view's template under PurchaseView::kTemplate. Harmless to call twice.
void Register();
}  // namespace PurchaseViewTemplate
