#pragma once

#include "board/views/SlotConsumer.h"

namespace engine {
class GameObject;
}

// The overlay a tutorial step puts on the slots it does not point at: shown exactly while the
// slot is NOT highlighted, so by default (highlighted) nothing is drawn over the slot.
class SlotHighlight : public SlotConsumer {
  public:
    SlotHighlight() { receivesFrameCalls_ = true; }

    engine::GameObject* highlightImage = nullptr;
    // Refresh on the next frame instead of at once.
    bool delayedUpdateVisuals = false;

    bool isHighlighted() const { return isHighlighted_; }
    void SetIsHighlighted(bool value);
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Update() override;

  private:
    bool isHighlighted_ = true;
};
