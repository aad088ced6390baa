/*
 * Drives two inventory buttons, one that buys the next place and one that puts a stored item back
 * on the board. Each is given its object through SetObjectToConsume, which enables the button and,
 * if needed, looks up services through the main controller. A click then runs a validation
 * command, and does nothing while the service or the object is absent. The purchase answers
 * through callbacks that redraw the price or explain the refusal; a successful take-back is
 * followed by a board validation.
 */
#include "board/inventory/views/InventoryButtons.h"

#include "board/commands/BoardValidationCommand.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/main/MainController.h"
#include "state/accounts/AccountManager.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/analytics/AnalyticsEventDescription.h"
#include "state/commands/IValidationService.h"
#include "state/costs/CostDescription.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"
#include "ui/analytics/UIAnalyticsEventTrigger.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/messages/GenericMessageManager.h"

namespace {

// Gives null while there is no main controller, so callers test the result and keep their services
// unset.
Halvorn::ServiceLocator* MainLocator() {
    MainController* controller = MainController::instance();
    return controller ? controller->serviceLocator() : nullptr;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* shown = button.Get())
        shown->SetInteractable(interactable);
}

void SetButtonActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* shown = button.Get())
        shown->gameObject()->SetActive(active);
}

}  // namespace

// --- buying a place ---

void BuyInventorySlot::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    // A service that is not registered leaves its pointer null, and the methods below check for
    // that before using it.
    validationService = serviceLocator.GetServiceOrDefault<IValidationService>();
    accountManager = serviceLocator.GetServiceOrDefault<AccountManager>();
    messageManager = serviceLocator.GetServiceOrDefault<GenericMessageManager>();
}

// An inventory without a stack, or no inventory, counts as full, so no price is offered for it.
bool BuyInventorySlot::atMaximum() const {
    const StackableComponent* stack = objectToConsume_ ? objectToConsume_->stackableComponent() : nullptr;
    return !stack || stack->IsAtMaxCount();
}

const CostDescription* BuyInventorySlot::GetCostDescription() const {
    if (!objectToConsume_ || atMaximum())
        return nullptr;
    // This can be null as well, when the inventory has no costs; callers test the one pointer for
    // every reason not to sell.
    return BuyInventorySlotCommand::NextCost(*objectToConsume_);
}

void BuyInventorySlot::SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) {
    objectToConsume_ = std::move(inventory);
    SetInteractable(button, true);
    if (!GetCostDescription()) {
        SetButtonActive(button, false);
        return;
    }
    // Reached just when there is a price to show. Services assigned earlier are kept, and ShowCost
    // needs the account manager, so the lookup comes first.
    if (!validationService)
        if (Halvorn::ServiceLocator* locator = MainLocator())
            AssignServices(*locator);
    ShowCost();
}

void BuyInventorySlot::ShowCost() {
    const CostDescription* cost = GetCostDescription();
    LocalUser* user = accountManager ? accountManager->localUser.get() : nullptr;
    if (!cost)
        return;
    if (engine::TextGraphic* label = amountText.Get())
        label->SetText(std::to_string(cost->GetCount(user)));
    // Only a cost that deducts items can name a resource for the icon. For other costs, or an
    // empty list, the icon stays as it was; with several resources the first one is shown.
    const auto* deductible = dynamic_cast<const IItemsDeductible*>(cost);
    const auto resources =
        deductible ? deductible->GetDeductibleItems() : std::vector<const ItemDescription*>{};
    if (auto* icon = resourceSpriteItemComponentDescriptionDisplay.Get(); icon && !resources.empty())
        icon->SetObjectToConsume(resources.front());
}

void BuyInventorySlot::BuySlot() {
    if (!validationService || !objectToConsume_)
        return;
    // Taken before the command runs, so a refusal speaks of the price that was asked when the
    // button was clicked.
    const CostDescription* cost = GetCostDescription();
    validationService->GetCommand<BuyInventorySlotCommand>().Run(
        [this] {
            // Capacity has already grown here. Going from 3 to 4 places with a maximum of 4 hides
            // the button, and ShowCost then returns early as there is no next price.
            SetButtonActive(button, !atMaximum());
            ShowCost();
        },
        [this, cost] {
            LocalUser* user = accountManager ? accountManager->localUser.get() : nullptr;
            // Without a cost or a user the text stays empty, and the configured message id is
            // shown instead.
            std::string message = cost && user ? cost->GetNotEnoughMessage(*user) : std::string();
            if (message.empty())
                message = notEnoughCoinsMessageId;
            if (messageManager)
                messageManager->ShowMessage(message);
            // Triggering calls AddNotEnoughInfo, which OnEnable has subscribed, to fill the event.
            if (UIAnalyticsEventTrigger* trigger = notEnoughAnalyticsEventTrigger.Get())
                trigger->Trigger();
        },
        false);
}

void BuyInventorySlot::OnEnable() {
    if (UIAnalyticsEventTrigger* trigger = notEnoughAnalyticsEventTrigger.Get())
        trigger->onTriggered.Add(this, &BuyInventorySlot::AddNotEnoughInfo);
}

void BuyInventorySlot::OnDisable() {
    // Must name the same owner and method as OnEnable, or the handler would stay subscribed while
    // the component is disabled.
    if (UIAnalyticsEventTrigger* trigger = notEnoughAnalyticsEventTrigger.Get())
        trigger->onTriggered.Remove(this, &BuyInventorySlot::AddNotEnoughInfo);
}

void BuyInventorySlot::AddNotEnoughInfo(AnalyticsEvent& analyticsEvent) {
    LocalUser* user = accountManager ? accountManager->localUser.get() : nullptr;
    const CostDescription* cost = GetCostDescription();
    if (!user || !cost)
        return;
    if (auto info = cost->GetAnalyticsInfo(*user, analyticsEvent.eventName))
        info->Populate(analyticsEvent, true);
}

void BuyInventorySlot::Unset() {
    // The inventory and the services are kept; the next SetObjectToConsume enables the button
    // again.
    SetInteractable(button, false);
}

// --- taking an item back ---

void RemoveFromInventory::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    objectToConsume_ = std::move(item);
    SetInteractable(button, true);
    if (!validationService)
        if (Halvorn::ServiceLocator* locator = MainLocator())
            validationService = locator->GetServiceOrDefault<IValidationService>();
}

void RemoveFromInventory::Unset() {
    SetInteractable(button, false);
}

void RemoveFromInventory::RemoveItemFromInventory() {
    if (!validationService || !objectToConsume_)
        return;
    // The callback captures this local pointer instead of the button, so it does not depend on the
    // button still existing when the command succeeds.
    IValidationService* commands = validationService;
    commands->GetCommand<RemoveFromInventoryCommand>().Run(
        objectToConsume_->uid(),
        [commands] { commands->GetCommand<BoardValidationCommand>().Run(nullptr, nullptr, false); }, nullptr);
}
