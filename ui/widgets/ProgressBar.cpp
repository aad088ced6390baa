/*
 * Turns a progress fraction into the fill's width, either at once or through a tween that a
 * routine waits for. Both ways store the clamped progress before they touch the fill, so
 * progress() already gives the target while the fill is still moving. The routine keeps its tween
 * in progressTween_, which lets OnDisable end it early.
 */
#include "ui/widgets/ProgressBar.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;

// A running tween is not copied, so the copy starts out not animating. The two references still
// name the source's parts until RemapReferences exchanges them.
ProgressBar::ProgressBar(const ProgressBar& other)
    : Cloneable(other),
      fillContainer(other.fillContainer),
      fillRect(other.fillRect),
      delayUpdateVisuals(other.delayUpdateVisuals),
      _progress(other._progress) {}

void ProgressBar::RemapReferences(const engine::CloneMap& map) {
    fillContainer = map.Map(fillContainer.Get());
    fillRect = map.Map(fillRect.Get());
}

engine::RectTransform* ProgressBar::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

float ProgressBar::ContainerWidth() const {
    return fillContainer ? fillContainer->rect().width : 0;
}

void ProgressBar::SetProgress(float progress) {
    _progress = std::clamp(progress, 0.0f, 1.0f);
    UpdateVisuals(_progress);
    OnUpdate();
}

void ProgressBar::UpdateVisuals(float progress) {
    if (RectTransform* fill = fillRect.Get())
        fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, ContainerWidth() * progress);
}

engine::RoutineHandle ProgressBar::SetProgressAsync(float progress, float duration) {
    return StartRoutine(SetProgressRoutine(progress, duration));
}

engine::Routine ProgressBar::SetProgressRoutine(float progress, float duration) {
    _progress = std::clamp(progress, 0.0f, 1.0f);
    // Measured once at the start: 0.5 of a 200 wide container gives 100, and resizing the
    // container during the tween does not change that.
    const float endWidth = ContainerWidth() * _progress;
    if (duration > 0) {
        // The lambdas test this reference at each step, so without a fill the width reads as 0 and
        // nothing is resized.
        engine::Ref<RectTransform> fill = fillRect;
        const float target = _progress;
        auto tween = engine::Tweens::To([fill] { return fill ? fill->rect().width : 0.0f; },
                                        [fill](float width) {
                                            if (fill)
                                                fill->SetSizeWithCurrentAnchors(
                                                    RectTransform::Axis::Horizontal, width);
                                        },
                                        endWidth, duration);
        tween->SetEase(engine::Ease::OutQuad)->SetTarget(this)->SetLink(this);
        // Listeners get the target at each step, not the width reached: a tween to 0.5 reports 0.5
        // throughout.
        tween->OnUpdate([this, target] { updateEvent.Invoke(target); });
        progressTween_ = tween;
        co_yield tween->WaitForCompletion();
        // A later call may have stored its own tween during the wait, and that one must stay.
        if (progressTween_ == tween)
            progressTween_.reset();
    } else {
        if (RectTransform* fill = fillRect.Get())
            fill->SetSizeDelta({endWidth, fillContainer ? fillContainer->rect().height : 0});
        updateEvent.Invoke(_progress);
    }
    completedEvent.Invoke();
}

void ProgressBar::OnDisable() {
    if (progressTween_) {
        // Moved out first, so the member no longer holds the tween when completing it runs
        // callbacks.
        auto tween = std::move(progressTween_);
        tween->Complete();
    }
}

void ProgressBar::Update() {
    // Lets a value stored by SetProgressValue be drawn one time later; this redraw raises no
    // updateEvent.
    if (delayUpdateVisuals) {
        delayUpdateVisuals = false;
        UpdateVisuals(_progress);
    }
}
