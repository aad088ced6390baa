#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/appointments/Appointment.h"
#include "ui/displays/IUnsetable.h"

namespace Halvorn::Time {
class IGameDateTime;
}
class Appointment;

// Watches one timer with a refresh routine and tells its owner when the timer starts, at every
// refresh step and when it completes (by time, by a skip or by a reset). Timers are polled:
// each step compares the timer with the game clock.
//
// Starting a refresh routine runs its first step at once and only then records it, so a finish
// found in that first step stops the routine recorded before it, not the new one; the owners
// react to a completion by resetting, restarting or dropping the timer.
class AppointmentListener : public engine::Component, public IUnsetable, public Halvorn::IServiceConsumer {
  public:
    engine::Event<AppointmentListener&> AppointmentStarted;
    engine::Event<AppointmentListener&> AppointmentRefreshed;
    engine::Event<AppointmentListener&> AppointmentCompleted;

    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    const std::shared_ptr<Appointment>& appointmentToListen() const { return appointment_; }
    const engine::RoutineHandle& routine() const { return routine_; }
    // Seconds between two refresh steps; 0 or less: every physics step.
    float refreshStep() const { return refreshStep_; }

    // Watches the timer (forgetting the one watched before).
    void SetAppointment(std::shared_ptr<Appointment> appointmentToListen, float refreshStep);
    void Unset() override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StartListening();
    void StopListening();
    void StartRefreshing();
    void Finish();
    engine::Routine Refresh();

    std::shared_ptr<Appointment> appointment_;
    float refreshStep_ = 0.0f;
    engine::RoutineHandle routine_;
    bool listening_ = false;
    engine::Event<Appointment&>::Id startedId_ = 0, skippedId_ = 0, resetId_ = 0;
};
