/*
 * Passes one click to two optional receivers in a fixed order, skipping a null one.
 */
#include "board/gestures/SlotPointerInput.h"

#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/gestures/TapListener.h"

void SlotPointerInput::OnPointerClick(engine::PointerEventData& data) {
    if (tapListener)
        tapListener->OnTap(data);
    if (selection)
        selection->Selected(data);
}
