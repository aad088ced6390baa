/*
 * Gates a drop on the interactable switch, tries once to fetch services, then lets the subclass's
 * verdict pick the handler.
 */
#include "board/gestures/DropListener.h"

#include "board/gestures/MainLocator.h"
#include "foundation/locator/ServiceLocator.h"

void DropListener::OnDrop(engine::PointerEventData&) {
    if (!interactable_)
        return;
    if (!isAwake) {
        isAwake = true;
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            AssignServices(*locator);
    }
    if (IsValidDrop())
        OnValidDrop();
    else
        OnInvalidDrop();
}
