#pragma once

#include <memory>

#include "foundation/descriptions/Description.h"
#include "state/costs/CostsDescription.h"

class CashCostDescription;
namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}

// The price of skipping a timer: cash per hour left, and how little time must
// be left for an advertisement to skip it. The one with id 10001
// (APPOINTMENT_COST_ID) is the default.
class AppointmentCostDescription : public Halvorn::Descriptions::Description {
  public:
    float cashPerHour = 20;
    // Seconds; the default -1 never allows an advertisement skip, since time left is never negative.
    int skipWithAdThreshold = -1;

    // A new cash cost of the smallest whole number not below cashPerHour x timeLeft / 3600.
    std::shared_ptr<CashCostDescription> GetCost(float timeLeft) const;
    bool CanSkipWithAd(float timeLeft) const;

    // The default price (id 10001) from the description database (the given
    // one, else the game's held one); null when it holds none.
    static const AppointmentCostDescription* Default(
        Halvorn::Descriptions::IDescriptionDatabase* database = nullptr);
};

// A fixed price for a given time left. Reserved: nothing reads it.
class AppointmentCostEntryDescription : public engine::Object {
  public:
    int timeLeft = 0;
    CostsDescription costs;
};
