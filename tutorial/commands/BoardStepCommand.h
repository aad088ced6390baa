#pragma once

#include "tutorial/commands/StepCommand.h"

class BoardDisplay;
struct GridPosition;
class SlotDisplay;

// A command that acts on the shown board: it keeps the locator and asks it for the registered
// board view when it runs, so a script set up before the board exists finds it later. Run off
// the board, the locator's lookup fails.
class BoardStepCommand : public StepCommand {
  public:
    Halvorn::IServiceLocator* serviceLocator = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override { serviceLocator = &locator; }

  protected:
    BoardDisplay& boardDisplay() const;
    // The slot view at a position; a position without one is logged and answers none.
    SlotDisplay* SlotDisplayAt(const GridPosition& position) const;
};
