#pragma once

#include <memory>

#include "state/appointments/AppointmentNode.h"
#include "state/items/ItemNode.h"

// Save form of a scaled-cost item: the uses in the current window and the window.
class ScaledCostItemNode : public ItemNode {
  public:
    int currentUses = 0;
    std::shared_ptr<AppointmentNode> appointment;
};
