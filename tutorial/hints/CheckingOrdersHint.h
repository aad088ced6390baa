#pragma once

#include <memory>
#include <vector>

#include "board/model/SlotFilter.h"
#include "engine/core/Event.h"
#include "state/context/DescriptionRef.h"
#include "tutorial/hints/HintDescription.h"
#include "tutorial/hints/HintTrigger.h"
#include "tutorial/hints/HintTutorialHandler.h"

namespace engine {
class Object;
}
class BoardDisplay;
class CompleteOrderEventArgs;
class EventBus;
class OrderItem;
class OrderManager;
class Slot;
class TutorialDescription;
class TutorialManager;

// The orders hint: the first time a matching item lands on the board (the first Reed Basket),
// its tutorial points at the order that needs that item's family, until that order is handed
// in or the tutorial ends.
class CheckingOrdersHintDescription : public HintDescription {
  public:
    SlotFilter slotFilter;
    DescriptionRef<TutorialDescription> tutorialDescription;

    std::unique_ptr<HintTrigger> CreateTrigger(Halvorn::IServiceLocator& serviceLocator) const override;
    std::unique_ptr<IHintHandler> CreateHandler(std::shared_ptr<IHint> hint,
                                                Halvorn::IServiceLocator& serviceLocator) const override;
};

// The order to point at; none when no open order needs the item's family.
class CheckingOrdersHint : public IHint {
  public:
    explicit CheckingOrdersHint(std::shared_ptr<OrderItem> orderItem) : orderItem(std::move(orderItem)) {}
    std::shared_ptr<OrderItem> orderItem;
};

// Watches every slot of the shown board for an item change onto a matching slot.
class CheckingOrdersHintTrigger : public HintTrigger {
  public:
    CheckingOrdersHintTrigger(const CheckingOrdersHintDescription& description,
                              TutorialManager& tutorialManager, OrderManager& orderManager,
                              Halvorn::IServiceLocator& serviceLocator);
    ~CheckingOrdersHintTrigger() override;

    TutorialManager* tutorialManager;
    OrderManager* orderManager;
    Halvorn::IServiceLocator* serviceLocator;
    BoardDisplay* boardDisplay = nullptr;

    // While the hint's tutorial is not completed and a board is shown.
    bool CanBeStarted() override;
    void Start() override;
    void Stop() override;

  private:
    const CheckingOrdersHintDescription& description() const;
    void OnSlotItemChanged(Slot& slot);
    std::shared_ptr<OrderItem> FirstOrderNeedingFamilyOf(const Slot& slot) const;

    struct Listening {
        engine::Ref<engine::Object> alive;
        Slot* slot;
        engine::Event<Slot&, int>::Id id;
    };
    std::vector<Listening> listening_;
};

// Ends when the hint's order is handed in or the hint's tutorial completes.
class CheckingOrdersHintHandler : public HintTutorialHandler {
  public:
    CheckingOrdersHintHandler(std::shared_ptr<CheckingOrdersHint> hint,
                              const CheckingOrdersHintDescription& description,
                              TutorialManager& tutorialManager, IAccountManager& accountManager,
                              EventBus& eventBus);
    ~CheckingOrdersHintHandler() override;

    std::shared_ptr<CheckingOrdersHint> hint;
    const CheckingOrdersHintDescription* hintDescription;
    EventBus* eventBus;

    void Start() override;
    void Stop() override;

  private:
    void OnOrderCompleted(engine::Object* sender, const CompleteOrderEventArgs& eventArgs);
    void Unsubscribe();

    bool listeningToOrders_ = false;
};
