/*
 * Turns each entry into one signed unit count and applies that same count to the live player and
 * to the save. Entries run in order, so a later entry for the same item counts what an earlier one
 * gave.
 */
#include "tutorial/commands/AddItemsStepCommand.h"

#include <algorithm>

#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/IAccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemDescription.h"
#include "state/user/LocalUser.h"
#include "tutorial/manager/AddTutorialItemCommand.h"

void AddItemsStepCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    if (auto* accounts = serviceLocator.GetServiceOrDefault<IAccountManager>())
        localUser = accounts->localUserShared().get();
    validationService = serviceLocator.GetServiceOrDefault<IValidationService>();
}

int AddItemsStepCommand::CountFor(const AddItemsStepCommandEntry& entry, int owned) {
    if (entry.maxCount == -1)
        return entry.count;
    // Negative above the cap: owning 7 with a cap of 5 and a count of 3 gives min(-2, 3) = -2.
    // Owning 4 gives min(1, 3) = 1.
    return std::min(entry.maxCount - owned, entry.count);
}

void AddItemsStepCommand::Run() {
    if (!localUser || !validationService)
        return;
    // The command is registered once the player is ready; it is fetched when needed.
    auto& saveSide = validationService->GetCommand<AddTutorialItemCommand>();
    for (const AddItemsStepCommandEntry& entry : entries) {
        const ItemDescription* description = entry.itemDescription.get();
        if (!description)
            continue;
        // Taken before AddItem changes the owned number, and reused for the save so both sides get
        // the same change.
        const int count = CountFor(entry, localUser->GetItemCount(*description));
        localUser->AddItem(*description, count, false);
        saveSide.Run(description, count, nullptr, nullptr);
    }
}
