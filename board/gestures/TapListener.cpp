/*
 * Raises TappedEvent when the tapped slot is also the selected one. The first accepted tap
 * switches to the main controller's locator, if there is one.
 */
#include "board/gestures/TapListener.h"

#include "board/gestures/MainLocator.h"
#include "board/gestures/SelectableSlotBehaviour.h"
#include "foundation/locator/ServiceLocator.h"

void TapListener::AssignServices(Halvorn::IServiceLocator& locator) {
    // Another kind of locator leaves the pointer null, and taps then raise nothing.
    serviceLocator = dynamic_cast<Halvorn::ServiceLocator*>(&locator);
}

void TapListener::OnTap(engine::PointerEventData&) {
    if (!isActiveAndEnabled() || !interactable_)
        return;
    if (!isAwake) {
        isAwake = true;
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            AssignServices(*locator);
    }
    if (!serviceLocator)
        return;
    const auto* selected = serviceLocator->GetServiceOrDefault<SelectableSlotBehaviour>();
    if (selected && selected->slot() == slot())
        TappedEvent();
}
