#include "tutorial/manager/AddTutorialItemCommand.h"

#include "foundation/util/Exceptions.h"
#include "state/items/ItemUnits.h"
#include "state/user/LocalUserNodeExtensions.h"

void AddTutorialItemCommand::Run(const ItemDescription* description, int itemCount, Action success,
                                 Action fail) {
    itemDescription = description;
    count = itemCount;
    ValidationCommand::Run(std::move(success), std::move(fail), false);
}

void AddTutorialItemCommand::OfflineValidation() {
    if (!itemDescription)
        throw Halvorn::ArgumentNullException("itemDescription");
    LocalUserNode* userNode = localUserNode();
    IdPoolInt32* pool = uidPool();
    if (!userNode || !pool)
        throw Halvorn::InvalidOperationException("The offline user service holds no save record.");
    if (count > 0)
        LocalUserNodeExtensions::AddItem(*userNode, *itemDescription, *pool, count);
    // A capped grant to a player above the cap lowers a stack on the live player; the save
    // follows by the same stack rule. Items that do not stack are never taken.
    else if (count < 0 && ItemUnits::IsStackable(*itemDescription))
        LocalUserNodeExtensions::TryRemoveItem(*userNode, *itemDescription, -count, false);
}

void AddTutorialItemCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}
