#pragma once

#include <functional>

#include "state/commands/ValidationCommand.h"

class ItemDescription;

// The save side of items a tutorial step hands out: the step has already added them to the live
// player, so the live step changes nothing and the save step adds the same units.
class AddTutorialItemCommand : public ValidationCommand {
  public:
    const ItemDescription* itemDescription = nullptr;
    int count = 0;

    // Stores the description and the count and runs the command (no forced save).
    void Run(const ItemDescription* description, int itemCount, Action success, Action fail);
    using ValidationCommand::Run;

    bool TryChangeModel() override { return true; }
    void OfflineValidation() override;
    void OnlineValidation() override;
};
