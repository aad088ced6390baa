#pragma once

#include <cstdint>

#include "board/views/BaseSlotDisplay.h"
#include "state/items/ItemIdConstants.h"

// The curtain over a hidden slot: shows the board's curtain picture while the slot is hidden.
class SlotCurtainDisplay : public BaseSlotDisplay {
  public:
    ItemDescriptionDisplay* curtainDisplay = nullptr;
    int curtainItemId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    const ItemDescription* curtainItem = nullptr;

    void SetCurtainItemId(int id);
    void Refresh();
    void ListenToSlot() override;
    void StopListeningToSlot() override;

  private:
    Slot* listened_ = nullptr;
    std::uint64_t subscription_ = 0;
};

// The lock over a locked slot: shows the board's lock picture while the slot is locked. While
// the slot is hidden the lock stays as it is (the curtain covers it).
class SlotLockDisplay : public BaseSlotDisplay {
  public:
    ItemDescriptionDisplay* lockDisplay = nullptr;
    int itemsLockId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    const ItemDescription* lockItem = nullptr;

    void SetItemsLockId(int id);
    void Refresh();
    void ListenToSlot() override;
    void StopListeningToSlot() override;

  private:
    Slot* listened_ = nullptr;
    std::uint64_t lockedSubscription_ = 0;
    std::uint64_t shownSubscription_ = 0;
};
