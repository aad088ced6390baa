/*
 * Answers the timer questions straight from a save record, without building a live appointment.
 * HasStarted guards the other queries, and GetElapsedTime feeds both completion and time left,
 * from which the skip price is computed. Durations are divided by 1000 when read and multiplied by
 * 1000 in Start, so callers deal in seconds throughout. No events are raised; changes go directly
 * into the node passed in.
 */
#include "state/appointments/AppointmentNodeExtensions.h"

#include <cmath>

#include "foundation/serialization/JsonSerializationUtils.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/costs/CashCostDescription.h"

bool AppointmentNodeExtensions::HasStarted(const AppointmentNode& node) {
    return node.startTime > JsonSerializationUtils::EPOCH_DATE_TIME;
}

double AppointmentNodeExtensions::GetElapsedTime(const AppointmentNode& node, DateTime now) {
    if (!HasStarted(node))
        return 0;
    return (now - JsonSerializationUtils::ReadDateTime(node.startTime)).TotalSeconds();
}

bool AppointmentNodeExtensions::IsCompleted(const AppointmentNode& node, DateTime now) {
    if (!HasStarted(node))
        return false;
    if (node.skipped)
        return true;
    // Dividing by 1000.0 works in double, matching the type of the elapsed seconds, so a node of
    // 120000 completes at exactly 120 s.
    return GetElapsedTime(node, now) >= node.duration / 1000.0;
}

bool AppointmentNodeExtensions::IsActive(const AppointmentNode& node, DateTime now) {
    return HasStarted(node) && !IsCompleted(node, now);
}

float AppointmentNodeExtensions::GetTimeLeft(const AppointmentNode& node, DateTime now) {
    const double duration = node.duration / 1000.0;
    const double elapsed = GetElapsedTime(node, now);
    return elapsed < duration ? static_cast<float>(duration - elapsed) : 0.0f;
}

void AppointmentNodeExtensions::Reset(AppointmentNode& node) {
    node.startTime = JsonSerializationUtils::EPOCH_DATE_TIME;
    node.duration = 0;
    node.skipped = false;
}

void AppointmentNodeExtensions::Start(AppointmentNode& node, DateTime now, float duration) {
    node.startTime = JsonSerializationUtils::WriteDateTime(now);
    // Widened to double before scaling, then rounded to the nearest millisecond: 0.0004 s becomes
    // 0.4 ms and is stored as 0.
    node.duration = static_cast<float>(std::round(static_cast<double>(duration) * 1000.0));
}

std::shared_ptr<CashCostDescription> AppointmentNodeExtensions::GetSkipCost(
    const AppointmentNode& node, DateTime now, const AppointmentCostDescription* description) {
    // Only the start is checked, so a node whose time has run out gets a cost with count 0, not
    // null.
    if (!HasStarted(node))
        return nullptr;
    if (!description)
        description = AppointmentCostDescription::Default();
    if (!description)
        return nullptr;
    return description->GetCost(GetTimeLeft(node, now));
}

void AppointmentNodeExtensions::BuySkip(AppointmentNode& node, LocalUserNode& user, DateTime now,
                                        IdPoolInt32& uidPool) {
    BuySkip(node, user, now, nullptr, uidPool);
}

void AppointmentNodeExtensions::BuySkip(AppointmentNode& node, LocalUserNode& user, DateTime now,
                                        const AppointmentCostDescription* description, IdPoolInt32& uidPool) {
    const std::shared_ptr<CashCostDescription> cost = GetSkipCost(node, now, description);
    // Null means not started or no price found; the node and the player's record are then left
    // untouched.
    if (!cost)
        return;
    cost->TryDeduct(user, uidPool);
    node.skipped = true;
}
