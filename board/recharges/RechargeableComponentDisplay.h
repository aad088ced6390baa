#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "ui/items/ItemConsumers.h"
#include "ui/purchase/PurchaseView.h"

namespace engine {
class GameObject;
}
namespace Halvorn::Time {
class IGameDateTime;
}
class AppointmentDisplay;
class IValidationService;
class RechargeableComponentController;
class RefillRechargeableItemValidationCommand;
class ViewManager;

// What a purchase view's buy button runs to refill an item: the refill command at the game
// clock's time, its answer told to the view; without a command, a clock or an item it fails.
PurchaseView::TryPurchaseCallback RefillPurchase(RefillRechargeableItemValidationCommand* refill,
                                                 Halvorn::Time::IGameDateTime* clock,
                                                 std::function<std::shared_ptr<BaseItem>()> item);

// Shows a rechargeable item's timer (the energy counter's countdown) and, while the item is not
// full, a refill button; a click offers the refill in the purchase view.
class RechargeableComponentDisplay : public ItemComponentConsumer<RechargeableComponent>,
                                     public Halvorn::IServiceConsumer,
                                     public engine::IPointerClickHandler {
  public:
    engine::GameObject* purchaseButton = nullptr;
    std::string purchaseViewReference;
    ViewManager* viewManager = nullptr;
    RechargeableComponentController* rechargeableComponentController = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
    RefillRechargeableItemValidationCommand* refillItemCommand = nullptr;
    AppointmentDisplay* appointmentDisplay = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void OnEnable() override;
    void OnDisable() override;
    // A click on the display, or on its refill button: the refill offer, unless the item is full.
    void OnPointerClick(engine::PointerEventData& data) override;
    void OpenPurchaseView();
    void Refresh();
    // The amount a refill adds now: the stack's maximum less its count.
    int RefillAmount() const;

  private:
    void OnRechargeEvent(RechargeableComponent& component);
    void Subscribe();
    void Unsubscribe();

    IValidationService* validationService_ = nullptr;
    engine::Event<RechargeableComponent&>::Id startedId_ = 0, chargedId_ = 0;
    bool subscribed_ = false;
};
