#pragma once

#include <memory>

#include "state/appointments/Appointment.h"
#include "state/items/BaseItem.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"

// The player's state of one scaled cost: purchases made in the current window
// and the window itself, an appointment that the first purchase starts.
class ScaledCostItem : public BaseItemOf<ScaledCostItemDescription> {
  public:
    explicit ScaledCostItem(const ItemDescription* description);

    int currentUses = 0;
    std::shared_ptr<Appointment> appointment = std::make_shared<Appointment>();

    // The price after the current uses, resetting an expired window first.
    const CostDescription* GetCurrentCost(engine::DateTime now);
    // Uses back to 0 and the window unset (raising its Reseted event).
    void Reset();
    // Counts a purchase; the first one after a reset opens the window. Always true.
    bool TryIncrementUses(engine::DateTime now);

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    // Requires a ScaledCostItemNode; another kind throws InvalidCastException.
    void ReadSaveDataImpl(const ItemNode& node) override;
};
