#pragma once

#include <memory>
#include <vector>

#include "board/producers/ProduceItemCommand.h"
#include "board/producers/ProducerItemComponent.h"
#include "engine/core/Event.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/displays/IUnsetable.h"
#include "ui/items/ItemConsumers.h"

class EventBus;
class IValidationService;
class RechargeableComponent;
class RechargeableComponentController;
class Slot;
class SlotDisplay;

// The scene side of one producer on its slot: it sets the producer up, produces, moves it to
// its next generation, starts its recharges, turns the recharge controller's events about its
// own recharge into the producer's notifications and ends the producer when its life is over.
// One is made for each bound item; its subscriptions belong to that item only.
class ProducerBehaviour : public ItemComponentConsumer<ProducerItemComponent>,
                          public Halvorn::IServiceConsumer,
                          public IUnsetable {
  public:
    SlotDisplay* slotDisplay = nullptr;
    engine::Event<> OnGeneration;
    engine::Event<ProduceItemCommand::Error> OnFailed;
    IValidationService* validationService = nullptr;
    RechargeableComponentController* rechargeableComponentController = nullptr;
    EventBus* eventBus = nullptr;

    Slot* slot() const;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Unset() override;
    void OnDisable() override { Unset(); }

    virtual void SetSlotDisplay(SlotDisplay* display) { slotDisplay = display; }
    // The one way to produce: only while the behaviour is active and enabled and its slot open.
    void GenerateItem();
    bool IsSlotAvailableToProduce(const Slot* candidate) const;
    bool IsSlotAvailableToProduce() const { return IsSlotAvailableToProduce(slot()); }

  protected:
    virtual void OnNextGenereationset(ProducerItemComponent* producer);
    virtual void TrySetProducer();
    virtual void OnGenerationFailed(ProduceItemCommand::Error error);
    virtual void OnGenerationSucceed(const std::vector<Slot*>& populatedSlots);
    bool IsTargetRechargeableComponent(const RechargeableComponent& component) const;

  private:
    void OnGenerationEmpty(const Generation*);
    void OnLifetimeFinished(ProducerItemComponent&);

    ProducerItemComponent* bound_ = nullptr;
    engine::Event<RechargeableComponent&>::Id startedId_ = 0, chargedId_ = 0, failedId_ = 0;
    engine::Event<ProducerItemComponent&>::Id lifetimeId_ = 0;
    engine::Event<const Generation*>::Id emptyId_ = 0;
};
