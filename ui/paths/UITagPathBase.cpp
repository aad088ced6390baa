/*
 * Turns two ends, each a transform or a tag, into anchored positions, caches them and hands them
 * to a subclass that builds the tween. Run drives the whole path: Prepare measures and places the
 * target, KillTween drops an earlier move, and GetTween starts the next one from the cached ends.
 * Auto-play needs both an enabled component and a tag manager, so AssignServices and OnEnable each
 * try it, and whichever comes last starts the move.
 */
#include "ui/paths/UITagPathBase.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// A transform found by tag is written back into the caller's field, so later measurements use it
// directly and search by tag only while that field is empty. With no transform and no tag found,
// the path's own transform is measured.
engine::Vector3 UITagPathBase::MeasureEnd(engine::Ref<engine::Transform>& end, const std::string& tag) {
    if (!end && !tag.empty() && tagManager_) {
        if (Halvorn::UI::UITag* found = tagManager_->FindUITag(tag, false))
            end = found->transform();
    }
    engine::Transform* measured = end ? end.Get() : transform();
    if (auto* rect = dynamic_cast<RectTransform*>(measured)) {
        if (measured == transform() || !targetTransform) {
            const Vector2 own = rect->anchoredPosition();
            return {own.x, own.y, 0};
        }
        const Vector2 switched = RectTransformUtils::SwitchToRectTransform(*rect, *targetTransform);
        return {switched.x, switched.y, 0};
    }
    // An object of the 3D scene: through the camera to the viewport, then onto the canvas.
    const Vector3 viewport = camera_ ? camera_->WorldToViewportPoint(measured->position()) : Vector3{};
    const RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    const Vector2 size = canvasRect ? canvasRect->rect().size() : Vector2{};
    // Viewport coordinates run from 0 to 1 across the screen, so subtracting a half puts the
    // origin at the canvas centre: 0.75 across a canvas 800 wide gives 200.
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0};
}

void UITagPathBase::Prepare() {
    if (isPrepared_)
        return;
    // Both ends are measured before the target moves, since an end may be the target itself.
    cachedStartPosition_ = startPosition();
    cachedEndPosition_ = endPosition();
    isPrepared_ = true;
    if (RectTransform* target = targetTransform.Get())
        target->SetAnchoredPosition({cachedStartPosition_.x, cachedStartPosition_.y});
}

void UITagPathBase::Run() {
    Prepare();
    KillTween();
    tween_ = GetTween(cachedStartPosition_, cachedEndPosition_);
    if (!tween_)
        return;
    // Without auto-kill the finished tween stays available through tween() until the next run or
    // disable.
    tween_->SetAutoKill(false)->SetEase(tweenEase);
    if (loop) {
        tween_->SetLoops(-1, engine::LoopType::Restart);
    } else {
        tween_->OnComplete([this] { onComplete.Invoke(); });
    }
}

void UITagPathBase::ClearCache() {
    cachedStartPosition_ = {};
    cachedEndPosition_ = {};
    isPrepared_ = false;
}

void UITagPathBase::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    tagManager_ = serviceLocator.GetService<Halvorn::UI::UITagManager>();
    TryAutoPlay();
}

void UITagPathBase::OnEnable() {
    camera_ = engine::Camera::main();
    if (!canvas && targetTransform) {
        if (auto* found = targetTransform->gameObject()->GetComponentInParent<engine::Canvas>(true))
            canvas = found->rootCanvas();
    }
    TryAutoPlay();
}

void UITagPathBase::OnDisable() {
    KillTween();
}

void UITagPathBase::TryAutoPlay() {
    if (autoPlayOnEnable && isActiveAndEnabled() && tagManager_)
        Run();
}

void UITagPathBase::KillTween() {
    if (tween_) {
        tween_->Kill();
        tween_.reset();
    }
}

engine::Tween::Ptr LinearUITagPath::GetTween(Vector3 startPosition, Vector3 endPosition) {
    RectTransform* target = targetTransform.Get();
    if (!target)
        return nullptr;
    // Prepare places the target only on the first run, so a repeated run has to bring it back to
    // the start here.
    target->SetAnchoredPosition({startPosition.x, startPosition.y});
    return engine::Tw::AnchorPos(target, {endPosition.x, endPosition.y}, duration, false);
}

engine::Tween::Ptr CurvedUITagPath::GetTween(Vector3 startPosition, Vector3 endPosition) {
    RectTransform* target = targetTransform.Get();
    if (!target)
        return nullptr;
    target->SetAnchoredPosition({startPosition.x, startPosition.y});
    return engine::Tw::JumpAnchorPos(target, {endPosition.x, endPosition.y}, curveFactor, 1, duration);
}
