/*
 * Turns the seconds left on a timer into a whole cash price or an advertisement verdict, and finds
 * the default price by its id.
 */
#include "state/appointments/AppointmentCostDescription.h"

#include <cmath>

#include "state/costs/BalanceData.h"
#include "state/costs/CashCostDescription.h"
#include "state/items/ItemIdConstants.h"

std::shared_ptr<CashCostDescription> AppointmentCostDescription::GetCost(float timeLeft) const {
    // Single precision, multiply first: 20 x 181 / 3600 = 1.0056 rounds up to 2.
    const float cash = cashPerHour * timeLeft / 3600.0f;
    auto cost = std::make_shared<CashCostDescription>();
    // Rounding up makes even 0.001 s cost 1 at the default rate, while 0 s costs 0.
    cost->count = static_cast<int>(std::ceil(cash));
    return cost;
}

bool AppointmentCostDescription::CanSkipWithAd(float timeLeft) const {
    // Strictly below: a threshold of 300 refuses exactly 300 s.
    return timeLeft < skipWithAdThreshold;
}

const AppointmentCostDescription* AppointmentCostDescription::Default(
    Halvorn::Descriptions::IDescriptionDatabase* database) {
    return FindBalanceData<AppointmentCostDescription>(ItemIdConstants::APPOINTMENT_COST_ID, database);
}
