/*
 * Runs a timer from three stored values, the start instant, the duration in seconds and the skip
 * flag; elapsed time, time left and completion are computed from them and the time the caller
 * passes. A start at the epoch means not started, which counts as neither active nor completed.
 * Bought skips and advertisement skips both end in ForceSkip once their checks pass. Events are
 * raised after the fields have changed, so handlers see the new state. Conversion to and from the
 * save record changes the duration between seconds and milliseconds.
 */
#include "state/appointments/Appointment.h"

#include <algorithm>

#include "foundation/serialization/JsonSerializationUtils.h"
#include "foundation/util/Exceptions.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/appointments/AppointmentNode.h"
#include "state/costs/CashCostDescription.h"
#include "state/user/LocalUser.h"

Appointment::Appointment() : startTime(engine::DateTime::UnixEpoch()) {}

// Sets only the length: the start stays at the epoch, so the timer does not run until Start or
// Restart.
Appointment::Appointment(float duration) : startTime(engine::DateTime::UnixEpoch()), duration(duration) {}

void Appointment::Reset(bool dispatchEvent) {
    skipped_ = false;
    startTime = engine::DateTime::UnixEpoch();
    duration = 0;
    if (dispatchEvent)
        Reseted.Invoke(*this);
}

bool Appointment::HasStarted() const {
    return startTime > engine::DateTime::UnixEpoch();
}

double Appointment::GetElapsedTime(DateTime now) const {
    if (!HasStarted())
        return 0;
    return (now - startTime).TotalSeconds();
}

bool Appointment::IsCompleted(DateTime now) const {
    if (!HasStarted())
        return false;
    // The flag is tested before the time, so a skipped timer is completed even with time left.
    if (skipped_)
        return true;
    return GetElapsedTime(now) >= duration;
}

bool Appointment::IsActive(DateTime now) const {
    return HasStarted() && !IsCompleted(now);
}

float Appointment::GetTimeLeft(DateTime now) const {
    const double elapsed = GetElapsedTime(now);
    // When now lies before the start, elapsed is negative and the result exceeds the duration: 600
    // s asked 50 s early gives 650.
    return elapsed < duration ? static_cast<float>(duration - elapsed) : 0.0f;
}

std::optional<Appointment::DateTime> Appointment::GetCompleteTime() const {
    // A skip ends the timer early, so start plus duration would not be the moment it completed.
    if (!HasStarted() || skipped_)
        return std::nullopt;
    return startTime + engine::TimeSpan::FromSeconds(duration);
}

void Appointment::Start(DateTime now, float newDuration, float progress) {
    // Must be set before Restart, which uses the duration to move the start back.
    duration = newDuration;
    Restart(now, progress);
}

void Appointment::Restart(DateTime now, float progress) {
    startTime = now;
    skipped_ = false;
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Progress is kept as an earlier start: 0.25 of 600 s moves the start back 150 s, leaving 450.
    if (progress > 0)
        startTime = startTime - engine::TimeSpan::FromSeconds(progress * duration);
    Started.Invoke(*this);
}

void Appointment::ForceSkip() {
    skipped_ = true;
    Skipped.Invoke(*this);
}

std::shared_ptr<CostDescription> Appointment::GetSkipCost(DateTime now) const {
    return GetSkipCost(now, nullptr);
}

std::shared_ptr<CostDescription> Appointment::GetSkipCost(
    DateTime now, const AppointmentCostDescription* description) const {
    // A timer that has not started has nothing to skip: paying for it would buy
    // nothing, since a later Start clears the skip.
    if (!HasStarted() || IsCompleted(now))
        return nullptr;
    if (!description)
        description = AppointmentCostDescription::Default();
    if (!description)
        return nullptr;
    return description->GetCost(GetTimeLeft(now));
}

bool Appointment::TryBuySkip(LocalUser& user, DateTime now, ResourceCostList& deductedCosts) {
    return TryBuySkip(user, now, nullptr, deductedCosts);
}

bool Appointment::TryBuySkip(LocalUser& user, DateTime now, const AppointmentCostDescription* description,
                             ResourceCostList& deductedCosts) {
    deductedCosts.clear();
    if (skipped_ || IsCompleted(now))
        return false;
    // The player's own description database supplies the default here; GetSkipCost alone would ask
    // for the default without naming a database.
    if (!description)
        description = AppointmentCostDescription::Default(user.descriptionDatabase);
    const std::shared_ptr<CostDescription> cost = GetSkipCost(now, description);
    // Payment comes before the skip, so a refused payment leaves the timer running and raises no
    // event.
    if (!cost || !cost->TryDeduct(user, deductedCosts))
        return false;
    ForceSkip();
    return true;
}

bool Appointment::CanSkipWithAd(DateTime now, const AppointmentCostDescription* description) const {
    if (IsCompleted(now))
        return false;
    if (!description)
        description = AppointmentCostDescription::Default();
    return description && description->CanSkipWithAd(GetTimeLeft(now));
}

bool Appointment::TrySkipWithAd(DateTime now, const AppointmentCostDescription* description) {
    if (!HasStarted() || skipped_ || IsCompleted(now))
        return false;
    // A null description refuses here, with no fallback to the default price.
    if (!description || !description->CanSkipWithAd(GetTimeLeft(now)))
        return false;
    ForceSkip();
    return true;
}

std::unique_ptr<Halvorn::Serialization::INode> Appointment::ToNode() const {
    return ToAppointmentNode();
}

std::unique_ptr<AppointmentNode> Appointment::ToAppointmentNode() const {
    auto node = std::make_unique<AppointmentNode>();
    node->startTime = JsonSerializationUtils::WriteDateTime(startTime);
    node->duration = duration * 1000;
    node->skipped = skipped_;
    return node;
}

void Appointment::FromNode(const Halvorn::Serialization::INode& node) {
    auto* appointmentNode = dynamic_cast<const AppointmentNode*>(&node);
    // The cast is checked before any field is written, so a wrong record leaves the appointment
    // unchanged.
    if (!appointmentNode)
        throw Halvorn::InvalidCastException();
    startTime = JsonSerializationUtils::ReadDateTime(appointmentNode->startTime);
    duration = appointmentNode->duration / 1000;
    skipped_ = appointmentNode->skipped;
}
