#pragma once

#include <memory>
#include <string>

#include "board/views/SlotConsumer.h"
#include "engine/core/Event.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class GameObject;
}
namespace Halvorn::Time {
class IGameDateTime;
}
class CostDescription;
class CostDisplay;
class GenericMessageManager;
class IValidationService;
class ProducerItemComponent;
class RechargeableComponent;

// On a producer's slot view: offers to finish the producer's running timer at once for cash,
// at the default skip price, and shows the price. Refreshed every frame; it follows the slot's
// item and lock, so a producer placed later gets its button too.
class SkipProducerAppointmentBehaviour : public SlotConsumer, public Halvorn::IServiceConsumer {
  public:
    SkipProducerAppointmentBehaviour() { receivesFrameCalls_ = true; }

    ProducerItemComponent* producerComponent = nullptr;
    RechargeableComponent* rechargeableComponent = nullptr;
    CostDisplay* costDisplay = nullptr;
    engine::GameObject* skipButton = nullptr;
    std::string notEnoughGemsMessageId;
    GenericMessageManager* messageManager = nullptr;
    IValidationService* validationService = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetObjectToConsume(Slot* slot) override;
    // The skip button.
    void SkipRecharge();
    void Refresh();

    void Update() override { Refresh(); }
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Bind(Slot* slot);
    void Listen(Slot* slot);
    void StopListening();
    void SetButtonActive(bool active);

    std::shared_ptr<CostDescription> shownCost_;
    Slot* listened_ = nullptr;
    engine::Event<Slot&, int>::Id itemChangedId_ = 0;
    engine::Event<Slot&>::Id lockedId_ = 0;
};
