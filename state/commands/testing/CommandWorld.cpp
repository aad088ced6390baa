/*
 * Builds a working set of services around an empty player, so that tests can run commands and
 * compare the live model with the save record. The steps depend on each other: the record is
 * loaded before anything reads it, the user service exists before the validation service that
 * points to it, and commands can be registered once the locator is filled.
 */
#include "state/commands/testing/CommandWorld.h"

#include "foundation/ids/UniqueIdCreator.h"
#include "state/user/LocalUserNodeExtensions.h"

CommandWorld::CommandWorld() : CommandWorld(nullptr) {}

CommandWorld::CommandWorld(Halvorn::Descriptions::IDescriptionDatabase* descriptionSource) {
    if (descriptionSource)
        database = descriptionSource;
    // The creator's state is static and outlives a world, so it is reset before this one creates
    // anything.
    UniqueIdCreator::Reset();
    store->loadRecord = std::make_shared<LocalUserNode>();
    store->loadRecord->userId = "Tester";
    userService = std::make_unique<OfflineUserService>(nullptr, database, store);
    // The store answers at once, so the record is loaded when the call returns.
    userService->InitializeAsync().Result();
    validation = std::make_unique<OfflineValidationService>(userService.get(), database, nullptr);
    validation->AssignServices(locator);
    accountManager.localUser = std::make_shared<LocalUser>(database, validation.get(), nullptr);
    locator.Register(database);
    locator.Register(validation.get());
    locator.Register(&accountManager);
    locator.Register(userService.get());
    locator.Register(&eventBus);
}

CommandWorld::~CommandWorld() {
    // A write left running holds the save loop, which holds the store: let every write finish.
    store->CompleteAll();
}

// Changes both models by the same count and bypasses the commands, so a test can set up holdings
// without causing a write.
void CommandWorld::Give(const ItemDescription& description, int count) {
    live().AddItem(description, count, true);
    LocalUserNodeExtensions::AddItem(save(), description, uidPool(), count);
}

std::string CommandWorld::Differences() {
    // Compares totals per description, so items split differently over records still count as
    // equal.
    const HeldByDescription live = CountsByDescription(*accountManager.localUser);
    const HeldByDescription saved = CountsByDescription(save());
    if (live == saved)
        return {};
    return "live: " + Describe(live) + "\nsave: " + Describe(saved);
}
