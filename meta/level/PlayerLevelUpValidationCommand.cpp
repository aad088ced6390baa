/*
 * Levels the live user up in TryChangeModel, then repeats the result on the save record in
 * OfflineValidation. The live step leaves the XP paid, the level reached and the granted rewards
 * in members, and the save step works from those instead of judging the level again. It must
 * therefore follow a successful live step.
 */
#include "meta/level/PlayerLevelUpValidationCommand.h"

#include "foundation/events/EventBus.h"
#include "foundation/util/Exceptions.h"
#include "meta/level/LevelUpEventArgs.h"
#include "meta/level/PlayerLevelItem.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

void PlayerLevelUpValidationCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ValidationCommand::AssignServices(serviceLocator);
    // Without a user the item stays null here, and TryChangeModel looks it up again.
    if (LocalUser* user = localUser())
        levelItem = user->FindItem<PlayerLevelItem>();
}

bool PlayerLevelUpValidationCommand::TryChangeModel() {
    LocalUser* user = localUser();
    if (!user)
        throw Halvorn::InvalidOperationException("The account manager holds no live user.");
    // An item the player was given after the command was registered.
    if (!levelItem || levelItem->owner != user)
        levelItem = user->FindItem<PlayerLevelItem>();
    if (!levelItem || !levelItem->CanLevelUp()) {
        // A refused run drops the rewards of an earlier success, so no caller takes them for its
        // own.
        rewards.reset();
        return false;
    }
    const PlayerLevelDescription& paidLevel = *levelItem->currentLevel;
    rewards = paidLevel.rewards.ApplyRewards(*user);
    ResourceCostDescription cost(levelItem->itemDescription(), paidLevel.exp);
    paidExp_ = paidLevel.exp;
    // The level moves before the XP is taken, so what listens to the XP (the level badges)
    // reads the new level with the XP that is left.
    levelItem->SetLevel(paidLevel.level + 1);
    // Read back from the item, so the save gets the level the item really holds.
    reachedLevel_ = levelItem->level();
    if (StackableComponent* stack = levelItem->stackableComponent())
        stack->SetCount(stack->count() - paidExp_);
    // Posted last: the progress is that of the new level with the XP left after payment.
    if (eventBus)
        eventBus->Post(this, LevelUpEventArgs(levelItem->progressToNextLevel(), cost, *rewards));
    return true;
}

void PlayerLevelUpValidationCommand::OfflineValidation() {
    LocalUserNode* userNode = localUserNode();
    if (!userNode || !uidPool())
        throw Halvorn::InvalidOperationException("The offline user service holds no save record.");
    auto node = LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(*userNode);
    if (!node)
        node = LocalUserNodeExtensions::FindOrCreateItem<PlayerLevelItemNode>(
            *userNode, *levelItem->itemDescription(), *uidPool());
    if (node) {
        // The save takes the cost before the rewards are added, the reverse of the live step, with
        // the same sum: 20 - 20 + 15 leaves 15.
        if (auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*node))
            StackableComponentNodeExtensions::SetCount(
                *stack,
                levelItem->itemDescription()->FindComponentDescription<StackableComponentDescription>(),
                stack->count - paidExp_);
        // Written outright, not counted up: a saved 42 that loaded as level 1 becomes 2, not 43.
        node->level = reachedLevel_;
    }
    LocalUserNodeExtensions::AddRewards(*userNode, rewards ? &*rewards : nullptr, *uidPool());
}

void PlayerLevelUpValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}
