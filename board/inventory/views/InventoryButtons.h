#pragma once

#include <memory>
#include <string>

#include "board/inventory/InventoryItem.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/displays/IConsumer.h"
#include "ui/displays/IUnsetable.h"
#include "ui/items/ItemConsumers.h"

class AnalyticsEvent;
class UIAnalyticsEventTrigger;

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

class AccountManager;
class CostDescription;
class GenericMessageManager;
class IValidationService;
class SpriteItemComponentDescriptionDisplay;

// The purchase button behind the last place: shows the price of the next place and buys it.
// Hidden once the places are at the stack's maximum.
class BuyInventorySlot : public engine::Component,
                         public IConsumer<std::shared_ptr<InventoryItem>>,
                         public IUnsetable,
                         public Halvorn::IServiceConsumer {
  public:
    BuyInventorySlot() { receivesFrameCalls_ = false; }

    IValidationService* validationService = nullptr;
    AccountManager* accountManager = nullptr;
    GenericMessageManager* messageManager = nullptr;
    engine::Ref<engine::Button> button;
    // The icon of the price's resource.
    engine::Ref<SpriteItemComponentDescriptionDisplay> resourceSpriteItemComponentDescriptionDisplay;
    engine::Ref<engine::TextGraphic> amountText;
    // Shown when a refused purchase has no message of its own.
    std::string notEnoughCoinsMessageId;
    // Fired when a purchase is refused; its event carries the price's analytics description.
    engine::Ref<UIAnalyticsEventTrigger> notEnoughAnalyticsEventTrigger;

    const std::shared_ptr<InventoryItem>& objectToConsume() const override { return objectToConsume_; }
    void SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Unset() override;
    void OnEnable() override;
    void OnDisable() override;

    // The price of the next place (the one the purchase charges), or none at the maximum.
    const CostDescription* GetCostDescription() const;
    // The button's click.
    void BuySlot();

  private:
    void AddNotEnoughInfo(AnalyticsEvent& analyticsEvent);
    void ShowCost();
    bool atMaximum() const;

    std::shared_ptr<InventoryItem> objectToConsume_;
};

// The take-back button below a place display: puts the item it shows back on the board.
class RemoveFromInventory : public engine::Component, public IItemConsumer, public IUnsetable {
  public:
    RemoveFromInventory() { receivesFrameCalls_ = false; }

    engine::Ref<engine::Button> button;
    IValidationService* validationService = nullptr;

    const std::shared_ptr<BaseItem>& objectToConsume() const override { return objectToConsume_; }
    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void Unset() override;
    // The button's click.
    void RemoveItemFromInventory();

  private:
    std::shared_ptr<BaseItem> objectToConsume_;
};
