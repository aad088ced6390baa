#include "tutorial/manager/CompleteTutorialCommand.h"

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
    if (!tutorialStateItem)
        throw Halvorn::ArgumentNullException("tutorialStateItem");
    if (tutorialStateItem->IsCompleted(*tutorialDescription))
        return false;
    LocalUser* user = localUser();
    if (!user)
        throw Halvorn::InvalidOperationException("The account manager holds no live user.");
    rewards = tutorialDescription->rewards.ApplyRewards(*user);
    tutorialStateItem->Add(*tutorialDescription);
    return true;
}

void CompleteTutorialCommand::OfflineValidation() {
    LocalUserNode* userNode = localUserNode();
    IdPoolInt32* pool = uidPool();
    if (!userNode || !pool)
        throw Halvorn::InvalidOperationException("The offline user service holds no save record.");
    const ItemDescription* stateDescription = tutorialStateItem->BaseItem::itemDescription();
    if (!stateDescription)
        throw Halvorn::InvalidOperationException("The tutorial state item has no description.");
    auto node =
        LocalUserNodeExtensions::FindOrCreateItem<TutorialStateItemNode>(*userNode, *stateDescription, *pool);
    if (!node)
        throw Halvorn::InvalidCastException("The saved tutorial state is not a TutorialStateItemNode.");
    node->completedIds.push_back(tutorialDescription->Id());
    LocalUserNodeExtensions::AddRewards(*userNode, &rewards, *pool);
}

void CompleteTutorialCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}
