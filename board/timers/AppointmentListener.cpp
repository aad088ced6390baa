/*
 * Follows a timer through its own events and a polling routine. The routine begins when the timer
 * starts, or at once if it is already running, and each step reports a refresh before it checks
 * for completion. Disabling the component detaches it but keeps the timer, so enabling it again
 * resumes the watch.
 */
#include "board/timers/AppointmentListener.h"

#include "engine/routines/Waits.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "shell/main/MainController.h"

void AppointmentListener::SetAppointment(std::shared_ptr<Appointment> appointmentToListen,
                                         float refreshStep) {
    // The handlers are removed through appointment_, so listening stops before the pointer is
    // replaced.
    if (appointment_) {
        StopListening();
        appointment_ = nullptr;
    }
    appointment_ = std::move(appointmentToListen);
    refreshStep_ = refreshStep;
    // While inactive the timer is only stored; OnEnable starts the watch.
    if (isActiveAndEnabled())
        StartListening();
}

void AppointmentListener::Unset() {
    StopListening();
    appointment_ = nullptr;
}

void AppointmentListener::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    gameDateTime = serviceLocator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

void AppointmentListener::OnEnable() {
    // The clock is found first, as StartListening may run a refresh step that needs it to see a
    // completion.
    if (!gameDateTime)
        if (MainController* controller = MainController::instance();
            controller && controller->serviceLocator())
            AssignServices(*controller->serviceLocator());
    if (appointment_)
        StartListening();
}

void AppointmentListener::OnDisable() {
    if (appointment_)
        StopListening();
}

void AppointmentListener::OnDestroy() {
    Unset();
}

void AppointmentListener::StartListening() {
    // Listening twice would add second handlers and overwrite the ids needed to remove the first
    // ones.
    if (!appointment_ || listening_)
        return;
    listening_ = true;
    startedId_ = appointment_->Started.Add([this](Appointment&) { StartRefreshing(); });
    skippedId_ = appointment_->Skipped.Add([this](Appointment&) { Finish(); });
    resetId_ = appointment_->Reseted.Add([this](Appointment&) { Finish(); });
    if (appointment_->HasStarted())
        StartRefreshing();
}

void AppointmentListener::StopListening() {
    if (listening_ && appointment_) {
        appointment_->Started.Remove(startedId_);
        appointment_->Skipped.Remove(skippedId_);
        appointment_->Reseted.Remove(resetId_);
    }
    listening_ = false;
    StopRoutine(routine_);
    routine_ = {};
}

void AppointmentListener::StartRefreshing() {
    if (!isActiveAndEnabled())
        return;
    // The first step runs inside StartRoutine, before the routine is recorded.
    engine::RoutineHandle started = StartRoutine(Refresh());
    routine_ = started;
}

void AppointmentListener::Finish() {
    AppointmentCompleted.Invoke(*this);
    StopRoutine(routine_);
}

engine::Routine AppointmentListener::Refresh() {
    AppointmentStarted.Invoke(*this);
    for (bool first = true;; first = false) {
        // The timer may have been reset or dropped during the wait, so later steps check again;
        // the first step follows a start.
        if (!first && (!isActiveAndEnabled() || !appointment_ || !appointment_->HasStarted()))
            co_return;
        AppointmentRefreshed.Invoke(*this);
        // A refresh handler may have called Unset, so the timer is tested again.
        if (appointment_ && gameDateTime && appointment_->IsCompleted(gameDateTime->NowUtc()))
            Finish();
        if (refreshStep_ > 0)
            co_yield engine::WaitForSeconds(refreshStep_);
        else
            co_yield engine::WaitForFixedUpdate{};
    }
}
