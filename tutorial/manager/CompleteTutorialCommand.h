#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "state/commands/ValidationCommand.h"

class Reward;
class TutorialDescription;
class TutorialStateItem;

// Records a tutorial as completed and grants its rewards, rolled once: the live step rolls and
// applies them, the save step writes the same rewards. A tutorial already recorded is refused
// (no rewards, no change, no save).
class CompleteTutorialCommand : public ValidationCommand {
  public:
    using Callback = std::function<void(const TutorialDescription* tutorial)>;

    // The player's state item; null before the first completion, which makes it.
    TutorialStateItem* tutorialStateItem = nullptr;
    const TutorialDescription* tutorialDescription = nullptr;
    // The rewards of the last successful run.
    std::vector<std::shared_ptr<Reward>> rewards;

    // Stores the tutorial and the state item and runs the command (no forced save); either
    // callback may be empty.
    void Run(const TutorialDescription* tutorial, TutorialStateItem* stateItem, Callback success,
             Callback fail);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};
