#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class TextGraphic;
}  // namespace engine

// A short message over the board (such as "the board is full"): shown, it rises to
// animationEndPosY over animationDuration seconds and hides itself again.
class BoardAnimatedMessage : public engine::Component {
  public:
    BoardAnimatedMessage() { receivesFrameCalls_ = false; }

    engine::TextGraphic* text = nullptr;
    float animationDuration = 1.2f;
    float animationEndPosY = 120;
    engine::Vector2 originalAnchorPosition;
    engine::RectTransform* rectTransform = nullptr;

    void Start() override;
    void Show();
    void Hide();
    void OnDestroy() override;

  private:
    void Remember();
    bool remembered_ = false;
    engine::Tween::Ptr rise_;
};
