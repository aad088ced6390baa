#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

// Keeps the dialogue's bubble, with the characters standing on it, off what a tutorial prompt,
// spotlight or highlight points at while the dialogue speaks: the bubble sits along the bottom
// of the screen and rises just above a target it would cover there, or goes up to the top of
// the screen when there is no room above the target.
class DialogueBubblePlacement : public engine::Cloneable<DialogueBubblePlacement> {
  public:
    engine::Ref<engine::RectTransform> bubble;
    // The bubble's usual distance from the bottom of the screen, in canvas units.
    float bottom = 0;
    // How far the characters stand above the bubble's upper edge, in canvas units.
    float standing = 0;
    // The room kept between the bubble (or its characters) and a target, in canvas units.
    float margin = 16;

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The bubble's distance from the bottom of the screen that keeps the area it covers off
    // every target (all in screen pixels, origin bottom-left; `scale` is pixels per canvas
    // unit): `covered` is that area at the usual place.
    static float Lift(const engine::Rect& covered, const std::vector<engine::Rect>& targets, float scale,
                      float screenHeight, float margin);

  private:
    std::vector<engine::Rect> targets_;
};
