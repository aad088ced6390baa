#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "tutorial/hints/HintTrigger.h"

class IAccountManager;
class TutorialDescription;
class TutorialManager;

// The part both hint handlers share: the hint's tutorial started beside the queue, Completed
// when that tutorial completes, and at the stop the tutorial interrupted (its own run only)
// when it has not completed yet. Interrupted, it completes as usual, so the hint never shows
// again.
class HintTutorialHandler : public IHintHandler {
  public:
    HintTutorialHandler(const TutorialDescription* tutorialDescription, TutorialManager& tutorialManager,
                        IAccountManager& accountManager);
    ~HintTutorialHandler() override;

    TutorialManager* tutorialManager;
    IAccountManager* accountManager;

  protected:
    void StartTutorial();
    void StopTutorial();

  private:
    const TutorialDescription* tutorialDescription_;
    engine::Event<const TutorialDescription&>::Id completedSubscription_ = 0;
};
