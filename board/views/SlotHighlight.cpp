/*
 * Switches an overlay object to the opposite of the highlight flag; setting the flag to the value
 * it already has does nothing.
 */
#include "board/views/SlotHighlight.h"

#include "engine/scene/GameObject.h"

void SlotHighlight::SetIsHighlighted(bool value) {
    if (value == isHighlighted_)
        return;
    isHighlighted_ = value;
    Refresh();
}

void SlotHighlight::Refresh() {
    if (highlightImage)
        highlightImage->SetActive(!isHighlighted_);
}

void SlotHighlight::Update() {
    if (!delayedUpdateVisuals)
        return;
    delayedUpdateVisuals = false;
    Refresh();
}
