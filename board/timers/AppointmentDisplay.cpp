/*
 * Ties a timer to its widgets through a listener created as a child object. Binding first undoes
 * the earlier binding, then lists the widgets to refresh, subscribes to the listener and hands it
 * the timer last. From then on the listener drives the display: each refresh works out the time
 * left and the progress from the game clock, updates the listed widgets and then raises the public
 * events.
 */
#include "board/timers/AppointmentDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/timers/AppointmentListener.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "foundation/util/TextFormat.h"
#include "shell/main/MainController.h"

void AppointmentDisplay::SetObjectToConsume(std::shared_ptr<Appointment> appointment) {
    // Without this a second binding would list Fill and Text twice and leave the old listener
    // running.
    Unset();
    GenericDisplay::SetObjectToConsume(appointment);
    // A clock set beforehand is kept. With no clock at all, Elapsed stays 0 and the full duration
    // is shown.
    if (!gameDateTime)
        if (MainController* controller = MainController::instance();
            controller && controller->serviceLocator())
            gameDateTime = controller->serviceLocator()->GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
    if (!appointment)
        return;
    TakeDuration();
    if (fillableImage) {
        refresh.push_back(RefreshAction::Fill);
        // An unstarted timer raises no refresh, so the fill of the timer shown before would
        // otherwise stay.
        fillableImage->SetFillAmount(inverseFill ? 1.0f : 0.0f);
    }
    if (timeText)
        refresh.push_back(RefreshAction::Text);
    engine::GameObject* listenerObject = engine::GameObject::Create("AppointmentListener", gameObject());
    appointmentListener = listenerObject->AddComponent<AppointmentListener>();
    if (gameDateTime)
        appointmentListener->gameDateTime = gameDateTime;
    startedId_ = appointmentListener->AppointmentStarted.Add([this](AppointmentListener&) {
        // A timer bound before it started gets its length at the start.
        TakeDuration();
        OnTimerStarted();
    });
    refreshedId_ =
        appointmentListener->AppointmentRefreshed.Add([this](AppointmentListener&) { OnRefreshed(); });
    completedId_ =
        appointmentListener->AppointmentCompleted.Add([this](AppointmentListener&) { OnTimerFinished(); });
    // This must follow the subscriptions: for a timer already running, the start and the first
    // refresh are raised inside this call.
    appointmentListener->SetAppointment(appointment, refreshStep);
}

void AppointmentDisplay::Unset() {
    std::erase(refresh, RefreshAction::Fill);
    std::erase(refresh, RefreshAction::Text);
    if (!appointmentListener)
        return;
    // The handlers capture this display, so they go before the listener is let go.
    appointmentListener->AppointmentStarted.Remove(startedId_);
    appointmentListener->AppointmentRefreshed.Remove(refreshedId_);
    appointmentListener->AppointmentCompleted.Remove(completedId_);
    appointmentListener->Unset();
    engine::Destroy(appointmentListener->gameObject());
    appointmentListener = nullptr;
}

void AppointmentDisplay::OnDestroy() {
    // The listener object is a child and goes with this one.
    appointmentListener = nullptr;
}

void AppointmentDisplay::TakeDuration() {
    const auto& appointment = objectToConsume();
    const float duration = appointment ? appointment->duration : 0.0f;
    // A timer of no length is over at once: its fill saturates.
    inverseDuration = duration != 0 ? 1.0f / duration : std::numeric_limits<float>::infinity();
}

double AppointmentDisplay::Elapsed() const {
    const auto& appointment = objectToConsume();
    if (!appointment || !gameDateTime)
        return 0;
    return appointment->GetElapsedTime(gameDateTime->NowUtc());
}

float AppointmentDisplay::timeLeft() const {
    const auto& appointment = objectToConsume();
    if (!appointment)
        return 0;
    const double elapsed = Elapsed();
    return elapsed < appointment->duration ? static_cast<float>(appointment->duration - elapsed) : 0.0f;
}

float AppointmentDisplay::progress() const {
    const double elapsed = Elapsed();
    // Zero is handled apart because 0 times an infinite inverse duration is not a number. For a 10
    // s timer, 5 s elapsed gives 5 * 0.1 = 0.5.
    return elapsed == 0 ? 0.0f : static_cast<float>(elapsed * inverseDuration);
}

std::string AppointmentDisplay::FormatTimeLeft(float secondsLeft) const {
    // 3725 s gives 1 whole hour; the time span still gets all 3725 s, so its minutes read 2.
    const auto hours = static_cast<int>(std::trunc(secondsLeft / 3600.0f));
    std::string text;
    // A format that fails gives an empty text, which blanks the label.
    if (!TextFormat::TryFormat(
            timeFormat, {FormatArg(hours), FormatArg(engine::TimeSpan::FromSeconds(secondsLeft))}, text))
        return {};
    return text;
}

void AppointmentDisplay::timeString(const std::string& text) {
    if (timeText)
        timeText->SetText(text);
}

void AppointmentDisplay::OnRefreshed() {
    const float left = timeLeft();
    const float done = progress();
    for (RefreshAction action : refresh) {
        // Progress can pass 1: 10.1 s of 10 gives 1.01, or -0.01 when inverse, and is handed to
        // the image as it is.
        if (action == RefreshAction::Fill && fillableImage)
            fillableImage->SetFillAmount(inverseFill ? 1.0f - done : done);
        else if (action == RefreshAction::Text)
            timeString(FormatTimeLeft(left));
    }
    OnTimerUpdated(left);
    OnProgressUpdated(done);
}
