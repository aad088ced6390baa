#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Task.h"

class IRequest;
class LocalUserNode;
class SocialsResultNode;
class UserResultNode;

// Where the player's record comes from, and the social queries a server would answer.
class IUserService : public virtual engine::Object {
  public:
    using UserCallback = std::function<void(std::shared_ptr<UserResultNode>)>;
    using SocialsCallback = std::function<void(std::shared_ptr<SocialsResultNode>)>;

    virtual void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) = 0;
    virtual std::shared_ptr<IRequest> GetSocials(const std::vector<std::string>& userIds,
                                                 SocialsCallback callback) = 0;
    virtual void FindSocialByFriendCode(const std::string& friendCode, SocialsCallback callback) = 0;
};

// The user service of the offline game: it holds the save record itself.
class IOfflineUserService : public IUserService {
  public:
    // The save record; null until loaded or created.
    virtual LocalUserNode* localUserNode() const = 0;
    // Replaces the record with a new profile and writes it. The new record is in
    // place when the call returns; the task completes when the write has.
    virtual engine::Task<void> ResetUser() = 0;

    // The live model was built from the record: the store may refresh its
    // backup from it. Nothing by default.
    virtual void ConfirmLoadedRecord() {}
    // The record could not be built: the store's next record to try (the
    // backup of a save that decodes but cannot be built) replaces it, and the
    // task answers true; false when there is none. False by default.
    virtual engine::Task<bool> UseFallbackRecord() { return engine::Task<bool>::FromResult(false); }

    // Why the player's progress cannot be saved, and where; none while saves
    // succeed. Start-up shows it to the player.
    virtual std::optional<std::string> saveProblem() const { return std::nullopt; }
};
