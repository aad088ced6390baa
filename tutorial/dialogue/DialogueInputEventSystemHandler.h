#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "ui/screen/CutoutMaskedImage.h"

// An invisible touch target of a dialogue view that reports every tap on it.
class DialogueInputEventSystemHandler : public NonDrawingGraphic, public engine::IPointerClickHandler {
  public:
    engine::Event<> Clicked;

    void OnPointerClick(engine::PointerEventData&) override { Clicked.Invoke(); }
};
