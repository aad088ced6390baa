#pragma once

// The energy counter of the board's top bar gains the oil's recharge countdown and, while the
// oil is not full, a refill button that offers the refill in the purchase view.
namespace EnergyRefillPart {

void Add();

}  // namespace EnergyRefillPart
