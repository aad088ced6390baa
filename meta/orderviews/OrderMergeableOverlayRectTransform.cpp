/*
 * Resolves an order id to the icon under the overlay in two steps, order to card and card to icon,
 * and passes clicks on to that icon. AssignServices has to come first: without the manager
 * FindTarget returns null.
 */
#include "meta/orderviews/OrderMergeableOverlayRectTransform.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/orders/OrderItemDescription.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderMergeableView.h"
#include "meta/orderviews/OrderView.h"

void OrderMergeableOverlayRectTransform::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    orderManager = serviceLocator.GetServiceOrDefault<OrderManager>();
}

engine::RectTransform* OrderMergeableOverlayRectTransform::FindTarget() {
    // Id 0 counts as no order chosen.
    if (!orderManager || orderDescription.id() == 0)
        return nullptr;
    OrderView* card = orderManager->FindOrderView(orderDescription.id());
    OrderMergeableView* icon = card ? card->FindMergeableView(mergeableIndex) : nullptr;
    return icon ? dynamic_cast<engine::RectTransform*>(icon->transform()) : nullptr;
}

void OrderMergeableOverlayRectTransform::OnPointerClick(engine::PointerEventData&) {
    clickedEvent.Invoke();
    // Without a target the click still reaches the listeners above and nothing is submitted.
    if (engine::RectTransform* target = targetTransform())
        engine::EventSystem::ExecuteSubmit(target->gameObject());
}
