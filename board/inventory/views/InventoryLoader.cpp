/*
 * Connects a loaded board to the player's inventory for it. Binding a board picks an inventory
 * description, then takes the item the user already holds or has one created by command. Both
 * routes end in Serve, which registers the display and the commands once and then binds the
 * consumers. Missing services or a missing user end the binding silently, while a missing
 * description or display is logged. OnDestroy and the destructor both undo the registration.
 */
#include "board/inventory/views/InventoryLoader.h"

#include "board/inventory/InventoryItemDescription.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/inventory/views/InventoryDisplay.h"
#include "engine/log/Log.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/main/MainController.h"
#include "state/accounts/AccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/user/LocalUser.h"

void InventoryLoader::AssignServices(Halvorn::IServiceLocator& locator) {
    // Serve needs the concrete locator to register the display. Another implementation leaves this
    // null, and SetObjectToConsume then tries the main controller's locator.
    serviceLocator = dynamic_cast<Halvorn::ServiceLocator*>(&locator);
    descriptionDatabase = locator.GetServiceOrDefault<Halvorn::Descriptions::IDescriptionDatabase>();
    validationService = locator.GetServiceOrDefault<IValidationService>();
    accountManager = locator.GetServiceOrDefault<AccountManager>();
}

void InventoryLoader::SetObjectToConsume(std::shared_ptr<BoardItem> boardItem) {
    objectToConsume_ = std::move(boardItem);
    // Covers a loader that is handed its board before its services were assigned.
    if (!serviceLocator)
        if (MainController* controller = MainController::instance())
            if (Halvorn::ServiceLocator* locator = controller->serviceLocator())
                AssignServices(*locator);
    if (!objectToConsume_ || !serviceLocator || !descriptionDatabase || !validationService ||
        !accountManager || !accountManager->localUser)
        return;
    const InventoryItemDescription* description = FindInventoryDescription(*objectToConsume_);
    if (!description) {
        engine::Log::Error("No inventory lists the board " +
                               std::to_string(objectToConsume_->itemDescription()->Id()) +
                               "; the board goes on without one.",
                           "Inventory");
        return;
    }
    // A player who already has this inventory gets the same item back with its contents; creation
    // is only for the first time.
    if (auto held = accountManager->localUser->FindItem<InventoryItem>(description->Id())) {
        Serve(held);
        return;
    }
    // The callback receives a raw pointer, but the consumers share ownership, so the shared
    // pointer is read from the command's item instead.
    validationService->GetCommand<CreateInventoryItemCommand>().Run(
        description,
        [this](InventoryItem*) { Serve(validationService->GetCommand<CreateInventoryItemCommand>().item); },
        nullptr);
}

// The first description that serves the board wins, in the order the database returns them. A
// board item without a description matches none.
const InventoryItemDescription* InventoryLoader::FindInventoryDescription(const BoardItem& boardItem) const {
    const ItemDescription* board = boardItem.itemDescription();
    if (!board)
        return nullptr;
    for (const InventoryItemDescription* candidate :
         descriptionDatabase->FindDescriptions<InventoryItemDescription>())
        if (candidate && candidate->ServesBoard(*board))
            return candidate;
    return nullptr;
}

void InventoryLoader::Serve(const std::shared_ptr<InventoryItem>& inventory) {
    // Gathered anew on each call, so the list matches what is below the loader now; the first
    // inventory display among them becomes the one to register.
    consumers = GetComponentsInChildren<InventoryConsumerOf>(false);
    display = nullptr;
    for (InventoryConsumerOf* consumer : consumers)
        if (auto* found = dynamic_cast<InventoryDisplay*>(consumer)) {
            display = found;
            break;
        }
    if (!display) {
        engine::Log::Error(
            "The inventory loader has no inventory display below it; the board goes on without "
            "an inventory.",
            "Inventory");
        return;
    }
    // Binding another board later skips this block and only hands out the new inventory.
    if (!registered_) {
        // The commands look the display up when they are registered.
        serviceLocator->Register(display);
        validationService->RegisterCommand<AddToInventoryCommand>();
        validationService->RegisterCommand<RemoveFromInventoryCommand>();
        validationService->RegisterCommand<BuyInventorySlotCommand>();
        validationService->RegisterCommand<UnlockInventoryCommand>();
        registered_ = true;
    }
    // Binding comes last, so the display and the commands are already registered when a consumer
    // receives the inventory.
    for (InventoryConsumerOf* consumer : consumers) consumer->SetObjectToConsume(inventory);
}

// Undoes what Serve registered. The flag is cleared first, so a second call, from the destructor
// after OnDestroy, does nothing.
void InventoryLoader::Unregister() {
    if (!registered_)
        return;
    registered_ = false;
    if (serviceLocator && display)
        serviceLocator->Unregister(display);
    validationService->UnregisterCommand<AddToInventoryCommand>();
    validationService->UnregisterCommand<RemoveFromInventoryCommand>();
    validationService->UnregisterCommand<BuyInventorySlotCommand>();
    validationService->UnregisterCommand<UnlockInventoryCommand>();
}

InventoryLoader::~InventoryLoader() {
    Unregister();
}

void InventoryLoader::OnDestroy() {
    Unregister();
}
