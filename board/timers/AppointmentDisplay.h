#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "state/appointments/Appointment.h"
#include "ui/displays/GenericDisplay.h"
#include "ui/displays/IUnsetable.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine
namespace Halvorn::Time {
class IGameDateTime;
}
class AppointmentListener;

// Shows one timer: its time left as text, its progress as a fill, and events a template binds
// to. A child listener object watches the timer while it is shown.
class AppointmentDisplay : public GenericDisplay<std::shared_ptr<Appointment>>, public IUnsetable {
  public:
    enum class RefreshAction { Fill, Text };

    // Seconds between refreshes, given to the listener (0 or less: every physics step).
    float refreshStep = 0.0f;
    std::vector<RefreshAction> refresh;
    // The fill empties instead of filling.
    bool inverseFill = false;
    engine::Image* fillableImage = nullptr;
    engine::TextGraphic* timeText = nullptr;
    // {0}: the whole hours left; {1}: the time left as a time span ("%m" its minutes, "%s" its
    // seconds, each 0 to 59).
    std::string timeFormat = "{1:%m}m {1:%s}s";
    // 1 / the timer's duration, taken when it is bound and again when it starts.
    float inverseDuration = 0.0f;

    engine::Event<> OnTimerStarted;
    engine::Event<> OnTimerFinished;
    // Seconds left.
    engine::Event<float> OnTimerUpdated;
    engine::Event<float> OnProgressUpdated;

    AppointmentListener* appointmentListener = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    void SetObjectToConsume(std::shared_ptr<Appointment> appointment) override;
    void Unset() override;
    void OnDestroy() override;

    // Seconds left now (0 once the timer is over or when it has not started).
    float timeLeft() const;
    // Elapsed seconds times the inverse duration, not clamped.
    float progress() const;
    // The text the label shows for a time left.
    std::string FormatTimeLeft(float secondsLeft) const;
    void timeString(const std::string& text);

  private:
    void OnRefreshed();
    void TakeDuration();
    double Elapsed() const;
    engine::Event<AppointmentListener&>::Id startedId_ = 0, refreshedId_ = 0, completedId_ = 0;
};
