/*
 * Keeps one producer behaviour in step with the item bound to the slot view. Each binding tears
 * down the old behaviour, lets the new producer component create its own, and hands it services,
 * slot and item in that order. A failed production comes back through the behaviour's OnFailed
 * event; if the price was the reason and energy was short, a purchase view opens with a refill
 * callback. The refill command is looked up on first need and then kept.
 */
#include "board/producers/ProducerBehaviourController.h"

#include "board/producers/ProducerBehaviour.h"
#include "board/recharges/RechargeCommands.h"
#include "board/recharges/RechargeableComponentDisplay.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "foundation/util/Exceptions.h"
#include "shell/main/MainController.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/IValidationService.h"
#include "state/costs/BalanceData.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/views/ViewManager.h"

void ProducerBehaviourController::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = &locator;
    viewManager = locator.GetServiceOrDefault<ViewManager>();
    // The recharge controller registers the refill command; it is fetched when it is needed.
    validationService_ = locator.GetServiceOrDefault<IValidationService>();
    gameDateTime = locator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

// This is a fallback for an object that was not given its services by a caller. A locator that is
// already set is kept, and with no main controller the services stay null.
void ProducerBehaviourController::Awake() {
    if (serviceLocator)
        return;
    if (MainController* controller = MainController::instance(); controller && controller->serviceLocator())
        AssignServices(*controller->serviceLocator());
}

void ProducerBehaviourController::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    // The handler is removed and the behaviour unset before it is destroyed, so the old item can
    // no longer call into this object or the behaviour. Clearing the pointer also means a null
    // item, or a throw further down, leaves no dangling behaviour.
    if (currentBehaviour) {
        currentBehaviour->OnFailed.Remove(failedId_);
        currentBehaviour->Unset();
        engine::Destroy(currentBehaviour);
        currentBehaviour = nullptr;
    }
    ItemComponentConsumer::SetObjectToConsume(item);
    // The object is activated before the behaviour is added, because GenerateItem works only on an
    // active and enabled behaviour.
    gameObject()->SetActive(hasItemComponent());
    if (!hasItemComponent())
        return;
    engine::Component* made = itemComponent()->CreateSceneObjectComponent(*gameObject());
    // The producer component decides which class is made. A null result or one of another type is
    // an error in the producer's setup, so it throws instead of leaving a slot that cannot
    // produce.
    auto* behaviour = dynamic_cast<ProducerBehaviour*>(made);
    if (!behaviour)
        throw Halvorn::InvalidOperationException("The producer of item " + std::to_string(itemDescriptionId) +
                                                 " made no producer behaviour.");
    currentBehaviour = behaviour;
    // Services and slot display come before the item, because binding the item already uses them
    // to subscribe and to run the setup command.
    if (serviceLocator)
        behaviour->AssignServices(*serviceLocator);
    failedId_ = behaviour->OnFailed.Add([this](ProduceItemCommand::Error error) { OnFailed(error); });
    behaviour->SetSlotDisplay(slotDisplay);
    behaviour->SetObjectToConsume(item);
}

void ProducerBehaviourController::OnFailed(ProduceItemCommand::Error error) {
    // Other errors, such as a lack of space, open nothing, since buying energy would not help.
    if (error == ProduceItemCommand::Error::CanNotAfford && EnergyIsWhatIsMissing())
        ShowPurchaseView();
}

bool ProducerBehaviourController::EnergyIsWhatIsMissing() const {
    if (!hasItemComponent())
        return false;
    const ProducerItemComponentDescription* description = itemComponent()->description();
    const BaseItem* producer = objectToConsume().get();
    LocalUser* user = producer ? producer->owner : nullptr;
    if (!description || !user)
        return false;
    const ResourceCostDescription* energyCost =
        description->generationCosts.FindResourceCost(ItemIdConstants::ENERGY_ID);
    // No energy in the price, or enough of it, means that something else was short.
    if (!energyCost || energyCost->CanAfford(*user))
        return false;
    const auto energy = user->FindItem(ItemIdConstants::ENERGY_ID);
    const StackableComponent* stack = energy ? energy->stackableComponent() : nullptr;
    // Take a cost of 5 with 3 energy held and a limit of 100: the stack is not full, so the result
    // is true. With a cost of 120 and a full stack of 100 the result is false, as a refill could
    // add nothing. A user with no energy item or stack also gives true.
    return !stack || !stack->IsAtMaxCount();
}

void ProducerBehaviourController::ShowPurchaseView() {
    const auto* energy = FindBalanceData<ItemDescription>(ItemIdConstants::ENERGY_ID);
    if (!energy || !viewManager || purchaseViewReference.empty())
        return;
    const auto* stack = energy->FindComponentDescription<StackableComponentDescription>();
    const auto* recharge = energy->FindComponentDescription<RechargeableComponentDescription>();
    // The amount shown is the full stack limit, not the part that is missing. Without a stack
    // description it is 0, and without a recharge description the costs are null.
    const int amount = stack ? stack->maxCount : 0;
    const CostsDescription* costs = recharge ? &recharge->refillCosts : nullptr;
    if (!refillItemCommand && validationService_)
        refillItemCommand = &validationService_->GetCommand<RefillRechargeableItemValidationCommand>();
    RefillRechargeableItemValidationCommand* refill = refillItemCommand;
    // The energy item is looked up when the purchase is made, not now, so the callback does not
    // hold on to an item that may have changed while the view was open.
    PurchaseView::TryPurchaseCallback purchase = RefillPurchase(refill, gameDateTime, [refill] {
        LocalUser* user = refill ? refill->localUser() : nullptr;
        return user ? user->FindItem(ItemIdConstants::ENERGY_ID) : nullptr;
    });
    // The values are captured by copy because the view may be ready only after this method has
    // returned.
    viewManager->Show<PurchaseView>(Halvorn::AssetManagement::AssetReference(purchaseViewReference),
                                    [energy, amount, costs, purchase](PurchaseView* view) {
                                        view->SetPurchaseDetails(energy, amount, costs);
                                        view->tryPurchaseCallback = purchase;
                                    });
}
