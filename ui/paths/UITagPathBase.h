#pragma once

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace Halvorn::UI {
class UITagManager;
}

// Moves a UI object (a reward icon, say) from one place of the interface to
// another. Each end is a transform, or the name of a UI tag, so one template
// can fly to whatever carries the tag now. The ends are measured once and
// kept; the move is a tween of the object's anchored position, straight or
// along an arc (the subclasses).
class UITagPathBase : public engine::Component,
                      public Halvorn::IServiceConsumer,
                      public engine::ILayoutIgnorer {
  public:
    UITagPathBase() { receivesFrameCalls_ = false; }

    std::string startTag;
    engine::Ref<engine::Transform> startTransform;
    std::string endTag;
    engine::Ref<engine::Transform> endTransform;
    engine::Ref<engine::RectTransform> targetTransform;
    engine::Ref<engine::Canvas> canvas;
    engine::AnimationCurve tweenEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float duration = 1;
    bool loop = false;
    bool autoPlayOnEnable = false;
    // Kept with the template's values; nothing reads it.
    bool ignoreLayoutAfterPathCompletes = false;
    // Raised when a move that does not loop ends.
    engine::Event<> onComplete;

    Halvorn::UI::UITagManager* tagManager() const { return tagManager_; }
    bool isPrepared() const { return isPrepared_; }
    engine::Vector3 cachedStartPosition() const { return cachedStartPosition_; }
    engine::Vector3 cachedEndPosition() const { return cachedEndPosition_; }
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    // The running move, or none when idle.
    const engine::Tween::Ptr& tween() const { return tween_; }

    // Where each end is now, in the target's anchored-position space.
    engine::Vector3 startPosition() { return MeasureEnd(startTransform, startTag); }
    engine::Vector3 endPosition() { return MeasureEnd(endTransform, endTag); }

    // Measures both ends (once until ClearCache) and puts the target at the start.
    void Prepare();
    // Plays the move from the measured start to the measured end.
    void Run();
    void ClearCache();

    // Takes the tag manager, then plays when it should.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    // The move stops where it stands.
    void OnDisable() override;

  protected:
    virtual engine::Tween::Ptr GetTween(engine::Vector3 startPosition, engine::Vector3 endPosition) = 0;

  private:
    engine::Vector3 MeasureEnd(engine::Ref<engine::Transform>& end, const std::string& tag);
    void TryAutoPlay();
    void KillTween();

    Halvorn::UI::UITagManager* tagManager_ = nullptr;
    engine::Camera* camera_ = nullptr;
    bool isPrepared_ = false;
    engine::Vector3 cachedStartPosition_;
    engine::Vector3 cachedEndPosition_;
    bool ignoreLayout_ = false;
    engine::Tween::Ptr tween_;
};

// A straight move.
class LinearUITagPath : public UITagPathBase {
  protected:
    engine::Tween::Ptr GetTween(engine::Vector3 startPosition, engine::Vector3 endPosition) override;
};

// One hop along an arc that rises curveFactor canvas units above the straight line at half time.
class CurvedUITagPath : public UITagPathBase {
  public:
    float curveFactor = 10;

  protected:
    engine::Tween::Ptr GetTween(engine::Vector3 startPosition, engine::Vector3 endPosition) override;
};
