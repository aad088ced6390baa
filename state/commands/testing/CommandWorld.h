#pragma once

#include <memory>

#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/accounts/AccountManager.h"
#include "state/commands/OfflineValidationService.h"
#include "state/commands/testing/ControlledSaveStore.h"
#include "state/services/OfflineUserService.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUser.h"

// The services every command needs, wired as the main controller wires them:
// a description source, an offline user service over a save store whose
// writes the test completes, the offline validation service, an account
// manager holding the live player and the event bus, all in one locator.
// The live player and the save record start empty and equal.
class CommandWorld {
  public:
    CommandWorld();
    // Over another description source (the built-in bundle's database, say); the caller keeps it.
    explicit CommandWorld(Halvorn::Descriptions::IDescriptionDatabase* descriptionSource);
    ~CommandWorld();
    CommandWorld(const CommandWorld&) = delete;
    CommandWorld& operator=(const CommandWorld&) = delete;

    TestItemDescriptions descriptions;
    // The source every service reads: `descriptions` unless another was given.
    Halvorn::Descriptions::IDescriptionDatabase* database = &descriptions;
    std::shared_ptr<ControlledSaveStore> store = std::make_shared<ControlledSaveStore>();
    std::unique_ptr<OfflineUserService> userService;
    std::unique_ptr<OfflineValidationService> validation;
    AccountManager accountManager;
    EventBus eventBus;
    Halvorn::ServiceLocator locator;

    LocalUser& live() { return *accountManager.localUser; }
    LocalUserNode& save() { return *userService->localUserNode(); }
    IdPoolInt32& uidPool() { return userService->uidPool(); }

    // Gives both models the same units of a description, without a save.
    void Give(const ItemDescription& description, int count);
    // Empty when both models hold the same per description, else both listings.
    std::string Differences();
};
