/*
 * Passes a pointer click to the base button only if the shared frame guard accepts it.
 */
#include "ui/widgets/SingleTouchButton.h"

#include "ui/widgets/PointerClickFrame.h"

void SingleTouchButton::OnPointerClick(engine::PointerEventData& data) {
    if (PointerClickFrame::RegisterPointerClick())
        Button::OnPointerClick(data);
}
