#pragma once

#include "engine/core/Event.h"
#include "state/actions/IGameAction.h"

// The queued placeholder of one tutorial run: the game action queue starts it when it reaches
// it (which starts the tutorial), and it stays current, holding the queue, until the manager
// ends it after the tutorial's completion.
class TutorialGameAction : public IGameAction {
  public:
    engine::Event<> StartEvent;

    // Raises StartEvent; the locator is not used.
    void Start(Halvorn::IServiceLocator& serviceLocator) override;
    // Raises EndEvent with this action, which releases the queue.
    void End();
};
