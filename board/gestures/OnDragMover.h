#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine
namespace Halvorn {
class ServiceLocator;
}
class SlotDisplay;

// Drags the item view of a slot view with the pointer. While a drag runs the item is drawn
// above everything (its canvas on the top layer), lets pointer hits pass through to the slot
// under the finger, and is registered as a service, so the drop listener there finds it. When
// the drag ends the item glides back to its slot and the mover unregisters.
class OnDragMover : public engine::Component,
                    public Halvorn::IServiceConsumer,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  public:
    static constexpr int TOP_LAYER = 9999;

    OnDragMover() { receivesFrameCalls_ = false; }

    engine::Event<engine::PointerEventData&> DragBegun;
    engine::Event<engine::PointerEventData&> DragInProgress;
    engine::Event<engine::PointerEventData&> DragFinished;
    SlotDisplay* slotDisplay = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    Halvorn::ServiceLocator* serviceLocator = nullptr;
    int previousLayer = 0;
    bool wasOverridingSortingLayer = false;

    bool isDraggable() const { return isDraggable_; }
    void SetIsDraggable(bool value) { isDraggable_ = value; }
    // Whether a drag of this mover runs now.
    bool isDragging() const { return !DragFinished.Empty(); }

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  private:
    void SetCanvas();
    void SetListeners();
    void MoveItem(engine::PointerEventData& data);
    void RestoreCanvas();

    bool isDraggable_ = true;
};
