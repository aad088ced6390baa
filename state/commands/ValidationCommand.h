#pragma once

#include <functional>

#include "engine/core/Object.h"

namespace Halvorn {
class IServiceLocator;
namespace Descriptions {
class IDescriptionDatabase;
}
}  // namespace Halvorn

class AccountManager;
class EventBus;
class IdPoolInt32;
class IUserService;
class IValidationService;
class LocalUser;
class LocalUserNode;
class OfflineUserService;

// Every change of the player's state is a command: it changes the live model
// first (TryChangeModel) and, only when that succeeds, repeats the same change
// by hand on the save record (OfflineValidation) and asks for a save.
//
// One instance serves every run of its type, so the arguments a typed Run
// stores in the command's fields are those of the latest run. Everything runs
// before Run returns; nothing is caught, so an error of either half reaches
// the caller with no callback run and no save requested.
class ValidationCommand : public engine::Object {
  public:
    using Action = std::function<void()>;

    ValidationCommand() = default;
    ValidationCommand(const ValidationCommand&) = delete;
    ValidationCommand& operator=(const ValidationCommand&) = delete;

    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase = nullptr;
    IValidationService* validationService = nullptr;
    IUserService* userService = nullptr;
    // Found by its class, not by an interface.
    AccountManager* accountManager = nullptr;
    EventBus* eventBus = nullptr;

    // The live model: the account manager's user.
    LocalUser* localUser() const;
    // The user service when it is the offline one, else null.
    OfflineUserService* offlineUserService() const;
    // The save root and the pool that gives saved items their uids.
    LocalUserNode* localUserNode() const;
    IdPoolInt32* uidPool() const;

    // Takes the description database, the validation service, the account
    // manager, the user service and the event bus, in that order; a missing
    // one fails the lookup. Subclasses call this first, then take theirs.
    virtual void AssignServices(Halvorn::IServiceLocator& serviceLocator);

    // TryChangeModel; on success Validate, then the success callback; on
    // refusal only the failure callback. Null callbacks are skipped.
    virtual void Run(Action successCallback, Action failCallback, bool forceFlush);

    // Changes the live model, or answers false (having changed nothing) when
    // the change is not allowed.
    virtual bool TryChangeModel() = 0;
    // Repeats the change on the save record.
    virtual void OfflineValidation() = 0;
    // Reserved for a server check; every command raises NotImplementedException.
    virtual void OnlineValidation() = 0;

    // Mirrors the change, then asks for a save (a forced one when forceFlush).
    void Validate(bool forceFlush);
};
