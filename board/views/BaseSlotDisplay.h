#pragma once

#include "ui/displays/GenericDisplay.h"

class ItemDescription;
class ItemDescriptionDisplay;
class Slot;

// Base of the views bound to one slot (the slot view, its curtain and its lock): binding a slot
// starts listening to it, destroying the view stops.
class BaseSlotDisplay : public GenericDisplay<Slot*> {
  public:
    void SetObjectToConsume(Slot* slot) override;
    virtual void ListenToSlot() = 0;
    virtual void StopListeningToSlot() = 0;
    void OnDestroy() override { StopListeningToSlot(); }

  protected:
    // A new id for the view's picture: the shown picture goes, the id is kept and the view is
    // refreshed.
    template <class Refresh>
    void SetId(int newId, ItemDescriptionDisplay* display, Refresh&& refresh, int& itemId) {
        if (newId == itemId)
            return;
        UnsetShown(display);
        itemId = newId;
        refresh(objectToConsume());
    }
    // Shows the description of itemId in the display while `activeDisplay`, else hides it.
    static void SetItemDescriptionDisplay(ItemDescriptionDisplay* display, bool activeDisplay, int itemId,
                                          const ItemDescription*& itemDescription);

  private:
    static void UnsetShown(ItemDescriptionDisplay* display);
};
