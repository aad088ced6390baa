/*
 * Keeps a refill button in step with an item's stack and turns a click into a purchase view whose
 * buy callback runs the refill command. The display follows the controller's started and charged
 * events while it is enabled, and each event for its own component leads to Refresh. Services may
 * be assigned before or after enabling, so both paths end in Subscribe, which acts once.
 */
#include "board/recharges/RechargeableComponentDisplay.h"

#include "board/recharges/RechargeCommands.h"
#include "board/recharges/RechargeableComponentController.h"
#include "board/timers/AppointmentDisplay.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "state/commands/IValidationService.h"
#include "state/items/components/StackableComponent.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/views/ViewManager.h"

void RechargeableComponentDisplay::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    // The stored ids belong to the old controller, so they are removed before the pointer is
    // replaced.
    Unsubscribe();
    viewManager = serviceLocator.GetServiceOrDefault<ViewManager>();
    rechargeableComponentController = serviceLocator.GetServiceOrDefault<RechargeableComponentController>();
    validationService_ = serviceLocator.GetServiceOrDefault<IValidationService>();
    gameDateTime = serviceLocator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
    // If OnEnable came first, its Subscribe found no controller and did nothing; this call makes
    // up for it. An inactive display waits for OnEnable.
    if (isActiveAndEnabled())
        Subscribe();
}

void RechargeableComponentDisplay::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    // The base takes the item first, because the component lookups below and in Refresh depend on
    // it.
    ItemComponentConsumer::SetObjectToConsume(std::move(item));
    if (appointmentDisplay && hasItemComponent())
        appointmentDisplay->SetObjectToConsume(itemComponent()->appointment);
    Refresh();
}

void RechargeableComponentDisplay::OnEnable() {
    Subscribe();
}

void RechargeableComponentDisplay::OnDisable() {
    Unsubscribe();
}

void RechargeableComponentDisplay::Subscribe() {
    // A second Add would overwrite the ids and leave the first handlers impossible to remove.
    if (subscribed_ || !rechargeableComponentController)
        return;
    startedId_ = rechargeableComponentController->RechargeStarted.Add(
        this, &RechargeableComponentDisplay::OnRechargeEvent);
    chargedId_ = rechargeableComponentController->RechargeableCharged.Add(
        this, &RechargeableComponentDisplay::OnRechargeEvent);
    subscribed_ = true;
}

void RechargeableComponentDisplay::Unsubscribe() {
    if (!subscribed_ || !rechargeableComponentController)
        return;
    rechargeableComponentController->RechargeStarted.Remove(startedId_);
    rechargeableComponentController->RechargeableCharged.Remove(chargedId_);
    subscribed_ = false;
}

void RechargeableComponentDisplay::OnRechargeEvent(RechargeableComponent& component) {
    // The controller raises these events for every item, so other components are filtered out by
    // address.
    if (hasItemComponent() && itemComponent() == &component)
        Refresh();
}

void RechargeableComponentDisplay::Refresh() {
    if (purchaseButton)
        purchaseButton->SetActive(hasItemComponent() && !itemComponent()->IsFullyCharged());
}

int RechargeableComponentDisplay::RefillAmount() const {
    const BaseItem* item = objectToConsume().get();
    const StackableComponent* stack = item ? item->stackableComponent() : nullptr;
    // With 30 of 100 units this gives 70; without an item or a stack it gives 0.
    return stack ? stack->maxCount() - stack->count() : 0;
}

void RechargeableComponentDisplay::OnPointerClick(engine::PointerEventData&) {
    OpenPurchaseView();
}

void RechargeableComponentDisplay::OpenPurchaseView() {
    if (!hasItemComponent() || itemComponent()->IsFullyCharged() || !viewManager ||
        purchaseViewReference.empty())
        return;
    // The command is fetched on the first click that gets this far and then kept. The recharge
    // controller registers it in its own AssignServices, so the order of the two AssignServices
    // calls does not matter as long as both precede the click.
    if (!refillItemCommand && validationService_)
        refillItemCommand = &validationService_->GetCommand<RefillRechargeableItemValidationCommand>();
    const std::shared_ptr<BaseItem> item = objectToConsume();
    const RechargeableComponentDescription* description = itemComponent()->description();
    // The amount is taken at the click and serves the view's text; the refill command is not given
    // it.
    const int amount = RefillAmount();
    // The callbacks share ownership of the clicked item, so the offer stays on that item even if
    // the display is given another one while the view is open.
    PurchaseView::TryPurchaseCallback purchase =
        RefillPurchase(refillItemCommand, gameDateTime, [item] { return item; });
    viewManager->Show<PurchaseView>(Halvorn::AssetManagement::AssetReference(purchaseViewReference),
                                    [item, description, amount, purchase](PurchaseView* view) {
                                        view->SetPurchaseDetails(
                                            item->itemDescription(), amount,
                                            description ? &description->refillCosts : nullptr);
                                        view->tryPurchaseCallback = purchase;
                                    });
}

PurchaseView::TryPurchaseCallback RefillPurchase(RefillRechargeableItemValidationCommand* refill,
                                                 Halvorn::Time::IGameDateTime* clock,
                                                 std::function<std::shared_ptr<BaseItem>()> item) {
    return
        [refill, clock, item = std::move(item)](PurchaseView::Action success, PurchaseView::Action failure) {
            // The item is asked for when the purchase is tried, not when the callback is built,
            // and the clock is read then too. A caller can therefore supply whichever item is
            // current at that moment.
            std::shared_ptr<BaseItem> target = item ? item() : nullptr;
            if (!refill || !clock || !target) {
                // The view gets its failure answer here as well, instead of waiting for a command
                // that was not run. Both actions are tested before use, since calling an empty
                // std::function throws.
                if (failure)
                    failure();
                return;
            }
            refill->Run(
                target, clock->NowUtc(),
                [success](RechargeableComponent*) {
                    if (success)
                        success();
                },
                [failure](RechargeableComponent*) {
                    if (failure)
                        failure();
                });
        };
}
