#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {
class Graphic;
}

// A highlight whose taps pass through: a tap on it finishes the step it belongs to and reaches
// the first clickable thing below it (a board cell, a button), as if the area were not there.
// A tap over nothing clickable finishes nothing.
class HighlightAreaPointerHandler : public engine::Component, public engine::IPointerClickHandler {
  public:
    HighlightAreaPointerHandler() { receivesFrameCalls_ = false; }

    // A backdrop that must not catch the tap either; may be empty.
    engine::Ref<engine::Graphic> background;

    void OnPointerClick(engine::PointerEventData& data) override;

  private:
    // Switches the area's own graphic and the backdrop out of the raycast, or back in.
    void SetRaycastTargets(bool on);
};
