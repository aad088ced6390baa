/*
 * Completes a tutorial in two steps that share the command's fields. TryChangeModel works on the
 * live user: it finds or makes the state item, rolls and applies the rewards, and records the
 * tutorial. OfflineValidation then writes the same result to the save, reading the state item and
 * the rewards that the live step left behind, so it cannot run first.
 */
#include "tutorial/manager/CompleteTutorialCommand.h"

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/util/Exceptions.h"
#include "state/meta_api/Reward.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialStateItem.h"

void CompleteTutorialCommand::Run(const TutorialDescription* tutorial, TutorialStateItem* stateItem,
                                  Callback success, Callback fail) {
    tutorialDescription = tutorial;
    tutorialStateItem = stateItem;
    // The wrappers capture the tutorial by value, so a callback gets the tutorial of its own run
    // even if the field has changed since.
    ValidationCommand::Run(
        [success, tutorial] {
            if (success)
                success(tutorial);
        },
        [fail, tutorial] {
            if (fail)
                fail(tutorial);
        },
        false);
}

bool CompleteTutorialCommand::TryChangeModel() {
    if (!tutorialDescription)
        throw Halvorn::ArgumentNullException("tutorialDescription");
    LocalUser* user = localUser();
    if (!user)
        throw Halvorn::InvalidOperationException("The account manager holds no live user.");
    if (!tutorialStateItem) {
        // The player's first completion makes the state item (the save step makes its record).
        const auto* stateDescription =
            descriptionDatabase ? descriptionDatabase->FindDescription<TutorialStateItemDescription>()
                                : nullptr;
        if (!stateDescription)
            throw Halvorn::InvalidOperationException("The balance data has no TutorialStateItemDescription.");
        // Kept in the field because OfflineValidation takes the item's description from it.
        tutorialStateItem = user->FindOrCreateItem<TutorialStateItem>(*stateDescription).get();
        if (!tutorialStateItem)
            throw Halvorn::InvalidCastException("The player's tutorial state is not a TutorialStateItem.");
    }
    // Checked before the roll, so a refused run leaves the rewards field as it was.
    if (tutorialStateItem->IsCompleted(*tutorialDescription))
        return false;
    // A second roll could give other rewards, so the result is kept for the save step. Recording
    // comes after, so an exception while applying leaves the tutorial unrecorded.
    rewards = tutorialDescription->rewards.ApplyRewards(*user);
    tutorialStateItem->Add(*tutorialDescription);
    return true;
}

void CompleteTutorialCommand::OfflineValidation() {
    LocalUserNode* userNode = localUserNode();
    IdPoolInt32* pool = uidPool();
    if (!userNode || !pool)
        throw Halvorn::InvalidOperationException("The offline user service holds no save record.");
    // Using the live item's description makes the saved record belong to the same item as the live
    // one.
    const ItemDescription* stateDescription = tutorialStateItem->BaseItem::itemDescription();
    if (!stateDescription)
        throw Halvorn::InvalidOperationException("The tutorial state item has no description.");
    auto node =
        LocalUserNodeExtensions::FindOrCreateItem<TutorialStateItemNode>(*userNode, *stateDescription, *pool);
    if (!node)
        throw Halvorn::InvalidCastException("The saved tutorial state is not a TutorialStateItemNode.");
    // Nothing here looks for a duplicate id; the refusal in TryChangeModel is what keeps the list
    // free of repeats.
    node->completedIds.push_back(tutorialDescription->Id());
    LocalUserNodeExtensions::AddRewards(*userNode, &rewards, *pool);
}

void CompleteTutorialCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}
