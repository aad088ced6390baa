#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "state/commands/ValidationCommand.h"

class PlayerLevelItem;
class Reward;

// One level-up per run: applies the current level's rewards (so XP they grant counts), pays the
// level's XP and moves one level up. The save step pays the same XP and writes the same level
// as the live step, so the two cannot drift apart even from a saved level without a row.
class PlayerLevelUpValidationCommand : public ValidationCommand {
  public:
    std::shared_ptr<PlayerLevelItem> levelItem;
    // The rewards of the last level-up; null after a refused run.
    std::optional<std::vector<std::shared_ptr<Reward>>> rewards;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;

  private:
    int paidExp_ = 0;
    int reachedLevel_ = 0;
};
