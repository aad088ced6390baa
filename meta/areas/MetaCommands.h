#pragma once

#include "meta/areas/MetaEvents.h"
#include "state/commands/ValidationCommand.h"

// The validation commands of the meta game: unlocking and completing area groups, completing a
// task and marking its completion seen. Each changes the live model, then the save record, and
// asks for a save. Their save steps find the record they change before touching anything: a save
// that lacks it is logged and left as it is.

class UnlockAreaGroupValidationCommand : public ValidationCommand {
  public:
    const AreaGroupItemDescription* areaGroupDescription = nullptr;

    void Run(const AreaGroupItemDescription& areaGroupDescription, Action successCallback,
             Action failCallback);
    using ValidationCommand::Run;
    // The player holds no item of the group.
    bool CanUnlockAreaGroup(const AreaGroupItemDescription& areaGroupDescription) const;

    // Adds the group and its first area (without the area's own requirement, costs or rewards).
    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

class CompleteAreaGroupValidationCommand : public ValidationCommand {
  public:
    const AreaGroupItemDescription* areaGroupDescription = nullptr;
    MetaRewards rewards;

    void Run(const AreaGroupItemDescription& areaGroupDescription, Action successCallback,
             Action failCallback);
    using ValidationCommand::Run;

    // Areas of the group the player does not hold do not count.
    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

class CompleteMetaTaskValidationCommand : public ValidationCommand {
  public:
    const MetaTaskDescription* taskDescription = nullptr;
    MetaRewards rewards;

    void Run(const MetaTaskDescription& taskDescription, Action successCallback, Action failCallback);
    using ValidationCommand::Run;

    // Pays the stars, completes the task, adds the tasks it unlocks and applies its rewards.
    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

class MarkMetaTaskAsSeenValidationCommand : public ValidationCommand {
  public:
    const MetaTaskDescription* taskDescription = nullptr;

    void Run(const MetaTaskDescription& taskDescription, Action successCallback, Action failCallback);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

// The first of the player's areas whose task tree holds the task, or none.
std::shared_ptr<AreaItem> FindAreaOfTask(const LocalUser& user, int taskId);
