#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

class SelectableSlotBehaviour;
class TapListener;

// The pointer input of a slot view: a click reaches the tap listener first and the selection
// second, so the tap that selects an item does not also use it.
class SlotPointerInput : public engine::Component, public engine::IPointerClickHandler {
  public:
    SlotPointerInput() { receivesFrameCalls_ = false; }

    TapListener* tapListener = nullptr;
    SelectableSlotBehaviour* selection = nullptr;

    void OnPointerClick(engine::PointerEventData& data) override;
};
