#pragma once

#include <memory>

#include "board/producers/ProduceItemCommand.h"
#include "board/producers/ProducerItemComponent.h"
#include "board/producers/ProducerItemComponentDescription.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/displays/IUnsetable.h"
#include "ui/items/ItemConsumers.h"

namespace Halvorn::Time {
class IGameDateTime;
}
class AppointmentDisplay;
class BoardDisplay;
class BoardItem;
class ItemDescriptionGroupDisplay;
class ProducerBehaviour;
class Slot;

// The timer of an empty producer: its recharge (or a generator's cycle, whichever ends first),
// shown while one runs.
class ProducerApointmentsDisplay : public ItemComponentConsumer<ProducerItemComponent>, public IUnsetable {
  public:
    ProducerApointmentsDisplay() { receivesFrameCalls_ = false; }
    ProducerApointmentsDisplay(const ProducerApointmentsDisplay&) = delete;
    ~ProducerApointmentsDisplay() override;

    engine::Ref<AppointmentDisplay> currentAppointmentDisplay;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void Unset() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void PickTimer();
    void StopListening();

    ProducerItemComponent* bound_ = nullptr;
    std::shared_ptr<BaseItem> boundItem_;
    engine::Event<const Generation*>::Id startedId_ = 0, failedId_ = 0, filledId_ = 0;
};

// A marker shown while a producer on an open slot has units to give.
class GeneratorAvailableDisplay : public ItemComponentConsumer<ProducerItemComponent>,
                                  public Halvorn::IServiceConsumer,
                                  public IUnsetable {
  public:
    GeneratorAvailableDisplay() { receivesFrameCalls_ = false; }
    GeneratorAvailableDisplay(const GeneratorAvailableDisplay&) = delete;
    ~GeneratorAvailableDisplay() override;

    BoardDisplay* boardDisplay = nullptr;

    // The slot given, else that of the slot view above the display.
    Slot* slot() const;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void SetObjectToConsume(Slot* slot);
    void Unset() override { StopListening(); }
    void OnDestroy() override { StopListening(); }
    void Refresh();

  private:
    ProducerBehaviour* producerBehaviour();
    void Listen();
    void StopListening();

    Slot* slot_ = nullptr;
    ProducerBehaviour* _producerBehaviour = nullptr;
    bool behaviourSearched_ = false;
    struct Subscriptions {
        engine::Ref<engine::Component> behaviour;
        engine::Event<>::Id generation = 0;
        engine::Event<ProduceItemCommand::Error>::Id failed = 0;
        // The board the slot handler is on: its model outlives the board screen, which may go
        // first when a scene is unloaded, so the handler is taken off the model itself.
        std::shared_ptr<BoardItem> board;
        engine::Event<Slot&, int>::Id slotChanged = 0;
        ProducerItemComponent* producer = nullptr;
        std::shared_ptr<BaseItem> producerItem;
        engine::Event<const Generation*>::Id filled = 0, empty = 0;
    } listening_;
};

// The items a producer can make: one item view per potential production.
class GenerationIconsDisplay : public ItemComponentDescriptionConsumer<ProducerItemComponentDescription> {
  public:
    engine::Ref<ItemDescriptionGroupDisplay> generationItemGroupDisplay;

    void SetObjectToConsume(const ItemDescription* description) override;
};

// What a producer makes now and what the next level of its family would make.
class ProducerItemsDisplay : public ItemComponentDescriptionConsumer<ProducerItemComponentDescription> {
  public:
    engine::Ref<GenerationIconsDisplay> currentLevel;
    engine::Ref<GenerationIconsDisplay> nextLevel;

    void SetObjectToConsume(const ItemDescription* description) override;
};
