#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "foundation/data/IGameDataStore.h"
#include "foundation/ids/IdPoolInt32.h"
#include "state/services/IUserService.h"
#include "state/user/LocalUserNode.h"

namespace Halvorn {
class IRoutineManager;
namespace Descriptions {
class IDescriptionDatabase;
}
}  // namespace Halvorn

class SocialNode;

// The game's user service without a server. It holds the player's save record
// and its uid pool for the whole run: it loads the record at start, answers
// the account manager with it (making and writing a new profile when there was
// none), and writes it whenever a command asks, with the requests merged: at
// most one write runs, and any number of requests during a write cause
// exactly one more, which takes the record as it is when it starts.
class OfflineUserService : public IOfflineUserService {
  public:
    // The pool's minimum: the first pool uid is 1.
    static constexpr int OFFLINE_START_UID = 0;

    using GameDataStore = Halvorn::Serialization::IGameDataStore<LocalUserNode>;

    OfflineUserService(Halvorn::IRoutineManager* routineManager,
                       Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
                       std::shared_ptr<GameDataStore> gameDataStore);
    ~OfflineUserService() override;

    Halvorn::IRoutineManager* routineManager = nullptr;
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase = nullptr;
    std::shared_ptr<GameDataStore> gameDataStore;

    LocalUserNode* localUserNode() const override { return state_->record.get(); }
    std::shared_ptr<LocalUserNode> localUserNodeShared() const { return state_->record; }
    IdPoolInt32& uidPool() { return state_->uidPool; }

    // Raised with saveProblem() whenever a write of the player's progress
    // fails or is held back, so the player can be told; a later good write
    // clears the problem.
    engine::Event<const std::string&> SaveProblemEvent;
    std::optional<std::string> saveProblem() const override { return state_->saveProblem; }

    void ConfirmLoadedRecord() override;
    // Keeps the store's files aside (RejectedSave) and takes the store's
    // fallback record, with its uids marked as used in a reset pool.
    engine::Task<bool> UseFallbackRecord() override;

    // Loads the record. A missing or unreadable save (an input/output or an
    // invalid-operation failure) leaves no record and completes normally; any
    // other failure faults the task.
    engine::Task<void> InitializeAsync();

    // With a loaded record, its uids are marked as used in the pool first;
    // without one, a new profile is made and written first. A new profile that
    // cannot be written is still answered (the next save writes it again); one
    // that cannot be made (bad initial items) is answered with `LoadErrorText`
    // as the error and the cause as its detail, and logged.
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override;
    // A new profile with the offline identity and the initial items (uids 1, 2,
    // 3, ... from a reset pool), written at once outside the merged saves; a
    // failed write faults the task. Every file of the store that may hold the
    // player's progress is kept aside first (RejectedSave). Initial items that
    // cannot be made throw an InvalidOperationException naming their
    // description, and nothing changes.
    engine::Task<void> ResetUser() override;

    static constexpr const char* LoadErrorText = "Error while loading the user profile.";

    // A save request (see the class comment).
    void Flush();
    bool shouldFlush() const { return state_->shouldFlush; }
    bool isFlushing() const { return state_->isFlushing; }

    // One generated profile per user id, after a random wait of 0.5 to 3 seconds.
    std::shared_ptr<IRequest> GetSocials(const std::vector<std::string>& userIds,
                                         SocialsCallback callback) override;
    // After 0.5 to 1.5 seconds: one generated profile for an even numeric code, none otherwise.
    void FindSocialByFriendCode(const std::string& friendCode, SocialsCallback callback) override;

    // The profile the offline game shows for a seed; the same seed gives the same profile.
    std::shared_ptr<SocialNode> GenerateProfile(int seed) const;
    // The fixed user id of every generated profile.
    static constexpr const char* GeneratedUserId = "SeededRandom";

  private:
    struct SaveState {
        std::shared_ptr<LocalUserNode> record;
        std::shared_ptr<GameDataStore> store;
        IdPoolInt32 uidPool{OFFLINE_START_UID};
        bool shouldFlush = false;
        bool isFlushing = false;
        // Set when a save that could not be used could not be kept aside:
        // nothing is written over it until a later start keeps it.
        std::optional<std::string> writesHeldBack;
        std::optional<std::string> saveProblem;
        engine::Event<const std::string&>* problemEvent = nullptr;
    };
    // Writes the record, unless writes are held back; records and reports the outcome.
    static engine::Task<void> Write(std::shared_ptr<SaveState> state, std::shared_ptr<LocalUserNode> record);
    static void Report(SaveState& state, std::string problem);
    // Keeps the store's files aside before something replaces the record; when
    // that fails, no later write goes over them.
    static void KeepAsideOrHoldBack(SaveState& state);

    static engine::Task<void> SaveLoop(std::shared_ptr<SaveState> state);
    static engine::Task<void> WriteProfile(std::shared_ptr<SaveState> state,
                                           std::shared_ptr<LocalUserNode> record);
    static engine::Task<void> AnswerUser(std::shared_ptr<SaveState> state, engine::Task<void> reset,
                                         UserCallback callback);
    static engine::Routine FindSocialByFriendCodeRoutine(
        Halvorn::Descriptions::IDescriptionDatabase* descriptions, std::string friendCode,
        SocialsCallback callback);
    static std::shared_ptr<SocialNode> GenerateProfile(
        Halvorn::Descriptions::IDescriptionDatabase* descriptions, int seed);

    std::shared_ptr<SaveState> state_ = std::make_shared<SaveState>();
};
