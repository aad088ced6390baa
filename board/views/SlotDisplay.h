#pragma once

#include "board/views/BaseSlotDisplay.h"
#include "board/views/SlotConsumer.h"
#include "engine/core/Event.h"
#include "foundation/locator/IServiceConsumer.h"

class AccountManager;
class BaseItem;
class BoardItemDisplay;
class Slot;

// The view of one slot: the slot it shows, the view of the slot's item (which follows every
// change of the slot's item) and the slot-bound components below it, which it hands the slot.
// Its three switches turn the gestures on the slot on and off (tutorial steps use them).
class SlotDisplay : public BaseSlotDisplay, public Halvorn::IServiceConsumer {
  public:
    BoardItemDisplay* itemDisplay = nullptr;
    AccountManager* accountManager = nullptr;

    Slot* slot() const { return objectToConsume(); }
    // The slot's live item, or none.
    BaseItem* item() const;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetObjectToConsume(Slot* slot) override;
    void ListenToSlot() override;
    void StopListeningToSlot() override;

    // The item may be dragged away (the first drag mover below the view).
    bool isDraggable() const { return isDraggable_; }
    void SetIsDraggable(bool value);
    // Items may be dropped onto the slot (the first drop listener below the view).
    bool isMergeable() const { return isMergeable_; }
    void SetIsMergeable(bool value);
    // Taps reach the slot's item (the first tap listener below the view).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);

  private:
    void OnSlotItemChanged();

    engine::Event<Slot&, int>::Id subscription_ = 0;
    Slot* listenedSlot_ = nullptr;
    bool isDraggable_ = true;
    bool isMergeable_ = true;
    bool interactable_ = true;
};
