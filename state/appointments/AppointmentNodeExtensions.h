#pragma once

#include <memory>

#include "engine/time/DateTime.h"
#include "state/appointments/AppointmentNode.h"

class AppointmentCostDescription;
class CashCostDescription;
class IdPoolInt32;
class LocalUserNode;

// The appointment rules applied to the save form, for the save-side half of
// commands. The node keeps milliseconds; these answer in seconds like the
// live appointment.
struct AppointmentNodeExtensions {
    using DateTime = engine::DateTime;

    static bool HasStarted(const AppointmentNode& node);
    static bool IsActive(const AppointmentNode& node, DateTime now);
    static bool IsCompleted(const AppointmentNode& node, DateTime now);
    static void Reset(AppointmentNode& node);
    // Starts at now with the duration rounded to whole milliseconds; the skipped flag is kept.
    static void Start(AppointmentNode& node, DateTime now, float duration);
    static float GetTimeLeft(const AppointmentNode& node, DateTime now);
    static double GetElapsedTime(const AppointmentNode& node, DateTime now);
    // The cash price of the time left; none before the start. A missing
    // description means the default price (id 10001).
    static std::shared_ptr<CashCostDescription> GetSkipCost(const AppointmentNode& node, DateTime now,
                                                            const AppointmentCostDescription* description);
    // Takes the skip price from the save record and marks the node skipped; a
    // node that has not started is left alone. Reserved: commands mirror the
    // live payment through the list of taken costs instead.
    static void BuySkip(AppointmentNode& node, LocalUserNode& user, DateTime now, IdPoolInt32& uidPool);
    static void BuySkip(AppointmentNode& node, LocalUserNode& user, DateTime now,
                        const AppointmentCostDescription* description, IdPoolInt32& uidPool);
};
