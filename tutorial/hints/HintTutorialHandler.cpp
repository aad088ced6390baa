/*
 * Ties a hint's life to one tutorial: starting it subscribes to tutorial completions, and a
 * matching completion raises Completed. The subscription id doubles as the flag for being
 * subscribed, with 0 meaning none.
 */
#include "tutorial/hints/HintTutorialHandler.h"

#include "state/accounts/IAccountManager.h"
#include "state/user/LocalUser.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"

HintTutorialHandler::HintTutorialHandler(const TutorialDescription* tutorialDescription,
                                         TutorialManager& tutorialManager, IAccountManager& accountManager)
    : tutorialManager(&tutorialManager),
      accountManager(&accountManager),
      tutorialDescription_(tutorialDescription) {}

HintTutorialHandler::~HintTutorialHandler() {
    if (completedSubscription_)
        tutorialManager->CompletedTutorialEvent.Remove(completedSubscription_);
}

void HintTutorialHandler::StartTutorial() {
    if (!tutorialDescription_)
        return;
    // Subscribed before the tutorial is started, so a completion raised during the start still
    // counts.
    completedSubscription_ =
        tutorialManager->CompletedTutorialEvent.Add([this](const TutorialDescription& done) {
            // The event reports every completed tutorial, so the ids are compared.
            if (tutorialDescription_ && done.Id() == tutorialDescription_->Id())
                Completed.Invoke();
        });
    const std::shared_ptr<LocalUser>& user = accountManager->localUserShared();
    tutorialManager->StartTutorial(tutorialDescription_,
                                   user ? user->GetDefaultRequirementContext() : nullptr);
}

void HintTutorialHandler::StopTutorial() {
    if (completedSubscription_) {
        // Must come before the interruption, which itself completes the tutorial and would
        // otherwise raise Completed from inside Stop.
        tutorialManager->CompletedTutorialEvent.Remove(completedSubscription_);
        completedSubscription_ = 0;
    }
    if (!tutorialManager->HasCompleted(tutorialDescription_))
        tutorialManager->InterruptTutorial(tutorialDescription_);
}
