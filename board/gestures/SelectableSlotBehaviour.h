#pragma once

#include "board/views/SlotConsumer.h"
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class Selectable;
}
namespace Halvorn {
class ServiceLocator;
}
class SlotDisplay;

// Selection of one slot at a time. The selected slot's behaviour is registered as a service, so
// the selected slot is the one GetServiceOrDefault<SelectableSlotBehaviour>() answers. Selecting
// an empty or hidden slot only clears the selection; the selected slot stays selected across
// drags until another slot is selected or its own item is taken away.
class SelectableSlotBehaviour : public SlotConsumer, public Halvorn::IServiceConsumer {
  public:
    SlotDisplay* slotDisplay = nullptr;
    engine::Selectable* selectable = nullptr;
    engine::Event<> OnSelected;
    engine::Event<> OnDeselected;
    Halvorn::ServiceLocator* serviceLocator = nullptr;
    // Shared by every slot: a slot was selected (with its view), the selection was cleared.
    static inline engine::Event<SlotDisplay*> slotSelected;
    static inline engine::Event<> slotDeselected;

    bool isSelected() const { return isSelected_; }

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetObjectToConsume(Slot* slot) override;
    // The pointer input of the slot view: selects this slot unless it is the selected one.
    void Selected(engine::PointerEventData& eventData);
    void SelectSlot();
    void Deselected();
    void OnDestroy() override;

  private:
    void Unsubscribe();
    void OnShown();
    void OnItemRemoved();
    void OnItemChanged();
    SelectableSlotBehaviour* Current() const;

    bool isSelected_ = false;
    Slot* listened_ = nullptr;
    engine::Event<Slot&>::Id shownSubscription_ = 0;
    engine::Event<Slot&, int>::Id removedSubscription_ = 0;
    engine::Event<Slot&, int>::Id changedSubscription_ = 0;
};
