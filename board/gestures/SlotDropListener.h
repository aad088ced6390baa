#pragma once

#include "board/gestures/DropListener.h"
#include "engine/core/Event.h"

namespace Halvorn {
class ServiceLocator;
}
class IValidationService;
class OnDragMover;
class SlotDisplay;

// The drop listener of a slot view: an item dragged onto the slot is merged with, mixed into
// or moved onto it. A drop on the dragged item's own slot does nothing (the item glides back).
class SlotDropListener : public DropListener {
  public:
    SlotDisplay* slotDisplay = nullptr;
    Halvorn::ServiceLocator* serviceLocator = nullptr;
    IValidationService* validationService = nullptr;
    OnDragMover* currentDragMover = nullptr;
    bool hasDragMover = false;
    // Raised after a successful drop on this slot.
    engine::Event<> OnDroped;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    // There is a dragged item (the registered drag mover).
    bool IsValidDrop() override;
    void OnValidDrop() override;
    // A drop that could not be resolved moves the item onto the slot.
    void OnInvalidDrop() override;

  private:
    void OnSucceed(SlotDisplay* destination, SlotDisplay* origin);
    void ForgetDragMover();
};
