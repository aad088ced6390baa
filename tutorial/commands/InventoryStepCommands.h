#pragma once

#include "tutorial/commands/StepCommand.h"

class IValidationService;

// The board inventory button accepts drops or not (the registered inventory display).
class SetInventoryDroppableStepCommand : public StepCommand {
  public:
    bool interactable = false;
    Halvorn::IServiceLocator* serviceLocator = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override { serviceLocator = &locator; }
    void Run() override;
};

// Unlocks the board inventory through its validation command; an unlocked one stays as it is.
class UnlockInventoryStepCommand : public StepCommand {
  public:
    IValidationService* validationService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Run() override;
};
