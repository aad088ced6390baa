#pragma once

#include "board/gestures/DropListener.h"
#include "engine/core/Event.h"

class IValidationService;
class OnDragMover;

// The drop target of the inventory button: a board item dropped on it is stored. A drop that
// cannot be stored leaves the item on the board.
class InventoryDropListener : public DropListener {
  public:
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    IValidationService* validationService = nullptr;
    OnDragMover* currentDragMover = nullptr;
    // Raised after an item was stored.
    engine::Event<> OnDroped;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    // Active, enabled and an item is being dragged.
    bool IsValidDrop() override;
    void OnValidDrop() override;
    void OnInvalidDrop() override;
};
