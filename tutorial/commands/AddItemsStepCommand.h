#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "state/context/DescriptionRef.h"
#include "tutorial/commands/StepCommand.h"

class IValidationService;
class ItemDescription;
class LocalUser;

// One grant of an AddItemsStepCommand: `count` units, or only as many as bring the player up to
// `maxCount` (-1: no cap).
class AddItemsStepCommandEntry : public engine::Object {
  public:
    DescriptionRef<ItemDescription> itemDescription;
    int count = 0;
    int maxCount = -1;
};

// Hands the player items: each entry's units go to the live player at once and are mirrored on
// the save by the tutorial's item command. An entry capped by maxCount gives the units missing
// up to the cap; a player above the cap has a stack lowered to it (units of items that do not
// stack are never taken).
class AddItemsStepCommand : public StepCommand {
  public:
    std::vector<AddItemsStepCommandEntry> entries;
    LocalUser* localUser = nullptr;
    IValidationService* validationService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Run() override;

    // The units an entry hands a player who owns `owned` of its item.
    static int CountFor(const AddItemsStepCommandEntry& entry, int owned);
};
