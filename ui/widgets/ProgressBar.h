#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// A horizontal bar whose fill takes a fraction of its container's width, set
// at once or tweened.
class ProgressBar : public engine::Cloneable<ProgressBar> {
  public:
    ProgressBar() = default;
    // The copy keeps the bar's parts and progress; listeners are not copied.
    ProgressBar(const ProgressBar& other);
    void RemapReferences(const engine::CloneMap& map) override;

    float progress() const { return _progress; }
    // Stores the value without redrawing.
    void SetProgressValue(float value) { _progress = value; }

    engine::Ref<engine::RectTransform> fillContainer;
    engine::Ref<engine::RectTransform> fillRect;
    // Raised with the progress whenever the bar redraws.
    engine::Event<float> updateEvent;
    // Raised when a routine-driven change has finished.
    engine::Event<> completedEvent;
    // Redraw once in the next frame.
    bool delayUpdateVisuals = false;

    engine::RectTransform* rectTransform() const;
    bool isAnimating() const { return progressTween_ && progressTween_->IsPlaying(); }

    // Clamps to [0, 1], stores, redraws and raises updateEvent.
    void SetProgress(float progress);
    // The fill's width = the container's width times progress (nothing without a fill).
    void UpdateVisuals(float progress);
    // Starts SetProgressRoutine as a routine of the bar.
    engine::RoutineHandle SetProgressAsync(float progress, float duration);
    // Tweens the fill to the new progress (out-quadratic), then raises completedEvent.
    engine::Routine SetProgressRoutine(float progress, float duration);
    void OnUpdate() { updateEvent.Invoke(_progress); }

    // The running tween ends at once at its end width.
    void OnDisable() override;
    void Update() override;

  private:
    float ContainerWidth() const;

    float _progress = 0;
    engine::Tween::Ptr progressTween_;
};
