/*
 * Takes a board screen from services to a playable board and back. Services must be assigned
 * before the first enabling, because loading works through the pointers they fill and skips the
 * work of those left null. Each enabling collects the consumers, then either binds the live items
 * to a board the user already holds, matching them by uid, or creates the board and its items
 * through validation commands. The result ends up in currentBoardItem, which both the enter and
 * the exit event carry.
 */
#include "board/loading/BoardLoader.h"

#include <string>

#include "board/commands/BoardCommandTable.h"
#include "board/commands/BoardValidationCommand.h"
#include "board/commands/CreateBoardItemCommand.h"
#include "board/commands/SlotItemCommands.h"
#include "board/gestures/MainLocator.h"
#include "board/loading/BoardLoaderEvents.h"
#include "board/loading/IHintsManager.h"
#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/views/BoardDisplay.h"
#include "engine/log/Log.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/accounts/IAccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/costs/BalanceData.h"
#include "state/user/LocalUser.h"

void BoardLoader::AssignServices(Halvorn::IServiceLocator& locator) {
    // The main controller's locator comes first. The given locator is a fallback, and if it is of
    // another type the cast gives null and the view is not registered as a service.
    serviceLocator = MainControllerLocator();
    if (!serviceLocator)
        serviceLocator = dynamic_cast<Halvorn::ServiceLocator*>(&locator);
    validationService = locator.GetService<IValidationService>();
    validationServiceAlive_ = engine::Ref<engine::Object>(validationService);
    accountManager_ = locator.GetServiceOrDefault<IAccountManager>();
    eventBus = locator.GetServiceOrDefault<EventBus>();
    hintsManager = locator.GetServiceOrDefault<IHintsManager>();
    // The interface is not an engine object, so the cast finds the object whose lifetime the
    // reference watches. The raw pointer alone could not tell that the manager has been destroyed.
    hintsManagerAlive_ = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(hintsManager));
    // A filled list means the rows were registered by an earlier call, so a second assignment
    // refreshes the services but leaves the commands alone.
    if (!registeredCommands_.empty())
        return;
    for (const BoardCommandRow& row : BoardCommandTable::Rows()) {
        try {
            validationService->RegisterCommand(row.type, row.create);
            // Reached only when the registration did not throw, so OnDestroy never unregisters a
            // command that another screen holds.
            registeredCommands_.push_back(row.type);
        } catch (const std::exception& error) {
            // Another board screen holds it; this one leaves it to that one.
            engine::Log::Error(error.what(), "BoardLoader");
        }
    }
}

void BoardLoader::OnEnable() {
    Load();
}

void BoardLoader::Load() {
    consumers = GetComponentsInChildren<BoardItemConsumer>(false);
    // Reset first, so that a view found by an earlier load does not linger when none is found now.
    display_ = nullptr;
    for (BoardItemConsumer* consumer : consumers)
        if (auto* view = dynamic_cast<BoardDisplay*>(consumer)) {
            display_ = view;
            break;
        }
    if (!display_) {
        engine::Log::Error("A board loader needs a board view below it.", "BoardLoader");
        return;
    }
    if (serviceLocator) {
        serviceLocator->Unregister(display_);
        serviceLocator->Register(display_);
    }
    std::shared_ptr<BoardItem> boardItem = FindBoardItem();
    if (boardItem)
        BindItems(*boardItem);
    else
        boardItem = CreateBoardItem();
    if (boardItem)
        HandOver(boardItem);
    // Posted even if no board item was found or created, so a listener has to cope with a null
    // one.
    if (eventBus)
        eventBus->Post(this, BoardEnterEventArgs(currentBoardItem));
    if (hintsManager && hintsManagerAlive_) {
        hintsManager->InitializeTriggers();
        hintsManager->StartTriggers();
    }
}

std::shared_ptr<BoardItem> BoardLoader::FindBoardItem() const {
    // Without an account manager or a user nothing is found, and Load goes on to try creating a
    // board.
    LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
    return user ? user->FindItem<BoardItem>(boardId) : nullptr;
}

std::shared_ptr<BoardItem> BoardLoader::CreateBoardItem() {
    if (!validationService)
        return nullptr;
    std::shared_ptr<BoardItem> created;
    auto& create = validationService->GetCommand<CreateBoardItemCommand>();
    // The callback writes to locals captured by reference, so it has to run before this method
    // returns. If it does not run, null comes back and Load hands nothing over.
    create.Run(
        boardId,
        [this, &create, &created](BoardItem* boardItem) {
            created = create.item;
            for (const auto& slot : boardItem->board().slots())
                if (!slot->isEmpty())
                    validationService->GetCommand<CreateSlotItemCommand>().Run(
                        boardItem, slot.get(), slot->itemDescriptionId, nullptr, nullptr);
        },
        nullptr);
    return created;
}

void BoardLoader::BindItems(BoardItem& boardItem) {
    LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
    // With no user there is nothing to match against, so the slots stay as they are instead of
    // being emptied as lost.
    if (!user)
        return;
    bool emptiedAny = false;
    for (const auto& slot : boardItem.board().slots()) {
        if (slot->isEmpty())
            continue;
        const int uid = slot->itemUid;
        auto item = user->FindItem<BaseItem>([uid](const BaseItem& held) { return held.peekUid() == uid; });
        if (item) {
            slot->SetItem(item);
            continue;
        }
        const ItemDescription* description = slot->itemDescription();
        engine::Log::Error(std::to_string(uid) + " => " + std::to_string(slot->itemDescriptionId) + " => " +
                               (description ? description->name : std::string("null")),
                           "BoardLoader");
        // A slot must not name an item the player does not hold: it is emptied and saved so.
        slot->RemoveItem();
        emptiedAny = true;
    }
    // One run after the loop covers all emptied slots, however many there were.
    if (emptiedAny && validationService)
        validationService->GetCommand<BoardValidationCommand>().Run(&boardItem, nullptr, nullptr, false);
}

void BoardLoader::HandOver(const std::shared_ptr<BoardItem>& boardItem) {
    for (BoardItemConsumer* consumer : consumers) consumer->SetObjectToConsume(boardItem);
    // Set after the consumers are served but before the event, so a BoardLoadedEvent listener
    // already sees the new board item.
    currentBoardItem = boardItem;
    BoardLoadedEvent(display_);
}

void BoardLoader::OnDisable() {
    if (display_ && display_->board())
        display_->board()->RemoveSlotListeners();
    if (serviceLocator && display_)
        serviceLocator->Unregister(display_);
    if (eventBus)
        eventBus->Post(this, BoardExitEventArgs(currentBoardItem));
}

void BoardLoader::OnDestroy() {
    if (hintsManager && hintsManagerAlive_)
        hintsManager->ClearTriggers();
    if (validationService && validationServiceAlive_.Get())
        for (const std::type_index& type : registeredCommands_) validationService->UnregisterCommand(type);
    // With the list empty, a repeated call unregisters nothing and AssignServices could register
    // the table again.
    registeredCommands_.clear();
}
