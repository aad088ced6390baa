#pragma once

#include <vector>

#include "board/views/SlotConsumer.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "ui/displays/GenericDisplay.h"
#include "ui/displays/IUnsetable.h"

class EventBus;
class ItemSoldEventArgs;

// A slot shown outside the board (the item info panel): hands the slot it is given to the
// slot-bound components below it, such as the sell and undo controls.
class EventBus;
class ItemSoldEventArgs;

class SlotDisplayView : public GenericDisplay<Slot*>, public IUnsetable {
  public:
    bool findInactiveConsumers = true;
    engine::Event<> OnInitialized;

    void SetObjectToConsume(Slot* slot) override;
    void Unset() override;
    void FindItemConsumers();
    void FindUnsetables();

  private:
    std::vector<engine::Ref<engine::Component>> consumers_;
    bool consumersFound_ = false;
    std::vector<engine::Ref<engine::Component>> unsetables_;
    bool unsetablesFound_ = false;
};

// Raises OnSold for every sale on the board while it is enabled.
class ClearSlotListener : public engine::Component {
  public:
    ClearSlotListener() { receivesFrameCalls_ = false; }

    engine::Event<> OnSold;
    EventBus* eventBus = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnItemSold(engine::Object* sender, const ItemSoldEventArgs& sold);
    bool subscribed_ = false;
};
