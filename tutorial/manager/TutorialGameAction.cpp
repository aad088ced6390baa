/*
 * Turns the queue's start and the manager's end into events.
 */
#include "tutorial/manager/TutorialGameAction.h"

void TutorialGameAction::Start(Halvorn::IServiceLocator&) {
    StartEvent.Invoke();
}

void TutorialGameAction::End() {
    EndEvent.Invoke(*this);
}
