#pragma once

#include <memory>

#include "board/commands/BoardFeatureCommands.h"
#include "board/views/SlotConsumer.h"
#include "engine/core/Event.h"
#include "foundation/locator/IServiceConsumer.h"

class EventBus;
class IValidationService;
class ItemSoldEventArgs;
class ItemUnsoldEventArgs;

// The sell control of a slot: shown only for an open slot whose item has a sell value; pressed,
// it sells the item.
class ClearSlotBehaviour : public SlotConsumer, public Halvorn::IServiceConsumer {
  public:
    IValidationService* validationService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetObjectToConsume(Slot* slot) override;
    void ClearSlot();
};

// The undo control: every sale on the board is kept, most recent last; pressed, it brings the
// last sold item back next to its own slot. It is shown only while it holds a sale.
class UndoClearSlotBehaviour : public SlotConsumer, public Halvorn::IServiceConsumer {
  public:
    UndoSellSlotItemCommand::SoldItems itemsSold;
    IValidationService* validationService = nullptr;
    EventBus* eventBus = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetObjectToConsume(Slot* slot) override;
    void UndoSell();
    void OnDestroy() override;

  private:
    void OnItemSold(engine::Object* sender, const ItemSoldEventArgs& sold);
    void ShowWhileHoldingASale();
};

// Raises OnUnsold when a sold item comes back onto its own slot.
class ItemUnsoldListener : public SlotConsumer, public Halvorn::IServiceConsumer {
  public:
    engine::Event<> OnUnsold;
    EventBus* eventBus = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnItemUnsold(engine::Object* sender, const ItemUnsoldEventArgs& unsold);
    bool subscribed_ = false;
};
