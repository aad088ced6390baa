#pragma once

#include "engine/scene/BoundCall.h"
#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/context/DescriptionRef.h"
#include "ui/overlays/OverlayRectTransform.h"

class OrderItemDescription;
class OrderManager;

// An overlay over one item icon of an order's card, for tutorial prompts: it follows the icon
// at `mergeableIndex` on the card of the first open order of `orderDescription`, and a click on
// it is also a press of that icon (a submit to it through the event system).
class OrderMergeableOverlayRectTransform : public OverlayRectTransform,
                                           public Halvorn::IServiceConsumer,
                                           public engine::IPointerClickHandler {
  public:
    DescriptionRef<OrderItemDescription> orderDescription;
    int mergeableIndex = 0;
    engine::BoundCalls<> clickedEvent;
    OrderManager* orderManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnPointerClick(engine::PointerEventData& data) override;

  protected:
    engine::RectTransform* FindTarget() override;
};
