/*
 * Runs the registrations of the rules areas in turn, so that a single call prepares content
 * reading.
 */
#include "state/context/RulesDataAssets.h"

#include "state/analytics/AnalyticsDataAssets.h"
#include "state/appointments/AppointmentTypes.h"
#include "state/costs/CostDataAssets.h"
#include "state/requirements/RequirementDataAssets.h"

void RegisterRulesDataAssets() {
    RegisterRequirementDataAssets();
    RegisterCostDataAssets();
    RegisterAnalyticsDataAssets();
    RegisterAppointmentNodeTypes();
}
