/*
 * Turns pointer drag calls into events whose handlers are attached in stages. Enabling wires
 * DragBegun; its handlers lift the canvas, register the mover and wire DragInProgress and
 * DragFinished. The finish handler undoes all this and clears those two events, so a non-empty
 * DragFinished is also the mark of a running drag.
 */
#include "board/gestures/OnDragMover.h"

#include "board/gestures/MainLocator.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/ServiceLocator.h"

void OnDragMover::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = dynamic_cast<Halvorn::ServiceLocator*>(&locator);
}

void OnDragMover::Awake() {
    if (!serviceLocator)
        serviceLocator = MainControllerLocator();
}

void OnDragMover::OnEnable() {
    // Cleared first so that SetCanvas is attached once. Run twice for one drag, it would save
    // TOP_LAYER as the layer to go back to.
    DragBegun.Clear();
    DragBegun.Add([this](engine::PointerEventData&) { SetCanvas(); });
    DragBegun.Add([this](engine::PointerEventData&) { SetListeners(); });
}

void OnDragMover::OnDisable() {
    DragBegun.Clear();
    // The item view of a slot emptied by the drop is hidden before the drag's end could reach
    // it: the drag ends here instead, so the mover never stays registered.
    if (isDragging()) {
        // A blank event will do, as RestoreCanvas ignores its argument.
        engine::PointerEventData none;
        DragFinished(none);
    }
}

void OnDragMover::OnDestroy() {
    if (serviceLocator && isDragging())
        serviceLocator->Unregister(this);
}

void OnDragMover::OnBeginDrag(engine::PointerEventData& data) {
    if (isDraggable_)
        DragBegun(data);
}

void OnDragMover::OnDrag(engine::PointerEventData& data) {
    if (isDraggable_)
        DragInProgress(data);
}

// If the switch blocked the beginning, DragFinished has no handlers and this does nothing.
void OnDragMover::OnEndDrag(engine::PointerEventData& data) {
    // Whatever the switch says now: a drag that began ends.
    DragFinished(data);
}

void OnDragMover::SetCanvas() {
    if (canvasGroup)
        canvasGroup->blocksRaycasts = false;
    if (canvas) {
        // Both values are saved before they are overwritten, for RestoreCanvas to put back.
        previousLayer = canvas->sortingOrder();
        wasOverridingSortingLayer = canvas->overrideSorting;
        canvas->overrideSorting = true;
        canvas->SetSortingOrder(TOP_LAYER);
    }
}

void OnDragMover::SetListeners() {
    if (serviceLocator) {
        serviceLocator->Unregister(this);
        serviceLocator->Register(this);
    }
    DragInProgress.Clear();
    DragInProgress.Add([this](engine::PointerEventData& data) { MoveItem(data); });
    DragFinished.Clear();
    DragFinished.Add([this](engine::PointerEventData&) { RestoreCanvas(); });
}

void OnDragMover::MoveItem(engine::PointerEventData& data) {
    if (!rectTransform)
        return;
    float scale = 1;
    if (canvas && canvas->rootCanvas())
        scale = canvas->rootCanvas()->scaleFactor();
    // Keeps the divisions below away from zero and from a reversed direction.
    if (scale <= 0)
        scale = 1;
    const engine::Vector2 at = rectTransform->anchoredPosition();
    // The pointer delta is divided by the canvas scale so the item keeps up with the finger: a
    // delta of 30 at scale 2 moves it by 15.
    rectTransform->SetAnchoredPosition({at.x + data.delta.x / scale, at.y + data.delta.y / scale});
}

void OnDragMover::RestoreCanvas() {
    if (slotDisplay && slotDisplay->itemDisplay)
        slotDisplay->itemDisplay->ReturnItemToOrigin();
    if (canvasGroup)
        canvasGroup->blocksRaycasts = true;
    if (canvas) {
        canvas->overrideSorting = wasOverridingSortingLayer;
        canvas->SetSortingOrder(previousLayer);
    }
    if (serviceLocator)
        serviceLocator->Unregister(this);
    // Emptying DragFinished makes isDragging false, so a later OnEndDrag or OnDisable does not
    // restore a second time.
    DragInProgress.Clear();
    DragFinished.Clear();
}
