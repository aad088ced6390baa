#pragma once

#include <memory>
#include <string>

#include "board/producers/ProduceItemCommand.h"
#include "board/producers/ProducerItemComponent.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/items/ItemConsumers.h"

namespace Halvorn::Time {
class IGameDateTime;
}
class IValidationService;
class ProducerBehaviour;
class RefillRechargeableItemValidationCommand;
class SlotDisplay;
class ViewManager;

// On a slot's item view: makes the behaviour of the slot's producer (its kind decides which)
// for each bound item, and offers energy for sale when a production cannot be paid in energy.
// Its object is active exactly while the slot holds a producer.
class ProducerBehaviourController : public ItemComponentConsumer<ProducerItemComponent>,
                                    public Halvorn::IServiceConsumer {
  public:
    std::string purchaseViewReference;
    SlotDisplay* slotDisplay = nullptr;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    RefillRechargeableItemValidationCommand* refillItemCommand = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
    ViewManager* viewManager = nullptr;
    ProducerBehaviour* currentBehaviour = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Awake() override;
    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;

  private:
    void OnFailed(ProduceItemCommand::Error error);
    // A production failed for its price: the offer is worth making only when energy is what it
    // lacked and the energy stack is not full.
    bool EnergyIsWhatIsMissing() const;
    void ShowPurchaseView();

    engine::Event<ProduceItemCommand::Error>::Id failedId_ = 0;
    IValidationService* validationService_ = nullptr;
};
