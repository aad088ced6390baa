#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// Moves an object from a start to an end point in world space; subclasses
// say where those are.
class SwipeTween : public engine::Component {
  public:
    SwipeTween() { receivesFrameCalls_ = false; }

    engine::Ref<engine::Transform> targetTransform;
    bool playOnEnable = false;
    float duration = 1;
    bool isLooping = false;
    engine::LoopType loopType = engine::LoopType::Restart;
    int loops = 1;
    engine::Ease ease = engine::Ease::OutQuad;

    // Starts a new move (a running one is left to go on).
    engine::Tween::Ptr Play();

    void OnEnable() override;

  protected:
    virtual engine::Tween::Ptr SetupTween(engine::Vector3 startPosition, engine::Vector3 endPosition);
    virtual engine::Vector3 GetStartPosition() = 0;
    virtual engine::Vector3 GetEndPosition() = 0;
};
