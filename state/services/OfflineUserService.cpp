/*
 * Keeps one save record and its uid pool in a shared state block, and loads, replaces, answers and
 * writes that record through a data store. InitializeAsync comes first, because GetOrCreateUser
 * makes a new profile whenever the state holds no record. Both the first write of a new profile
 * and the merged saves started by Flush end in Write, which also records and reports failures. The
 * coroutines hold the state block rather than the service, so a pending load or write can outlast
 * it. Social queries use none of this and answer with profiles generated from a seed.
 */
#include "state/services/OfflineUserService.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <random>

#include "engine/log/Log.h"
#include "engine/routines/Waits.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/TypeName.h"
#include "state/items/ItemDescription.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/results/OfflineRequest.h"
#include "state/results/ServerResultNode.h"
#include "state/services/OfflineIdentity.h"
#include "state/services/RandomNamesDescription.h"
#include "state/services/RejectedSave.h"

namespace {

constexpr const char* kLogTag = "OfflineUserService";

// The text as a 32-bit decimal integer (optional sign), or nothing.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    // from_chars accepts a leading minus but not a plus, so the plus is removed first.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12a" stops before the 'a' and "3000000000" is out of
    // range, so both give nothing.
    if (digits.empty() || error != std::errc() || ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// A stable hash of a text (FNV-1a), so a friend code always finds the same profile.
std::int32_t StableHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    // Reading the bytes as unsigned char keeps values from 128 up from being sign-extended, which
    // would change the hash between platforms. The unsigned multiply wraps modulo 2^32.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace

OfflineUserService::OfflineUserService(Halvorn::IRoutineManager* routineManager,
                                       Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
                                       std::shared_ptr<GameDataStore> gameDataStore)
    : routineManager(routineManager),
      descriptionDatabase(descriptionDatabase),
      gameDataStore(std::move(gameDataStore)) {
    // The parameter of the same name has been moved from by now, so the member must be named
    // through this.
    state_->store = this->gameDataStore;
    state_->problemEvent = &SaveProblemEvent;
}

// A write still in flight finishes without the event, which dies with the service.
OfflineUserService::~OfflineUserService() {
    state_->problemEvent = nullptr;
}

engine::Task<void> OfflineUserService::InitializeAsync() {
    // The local copy keeps the state alive across the wait, and nothing after it touches the
    // service itself.
    auto state = state_;
    std::shared_ptr<LocalUserNode> record;
    try {
        record = co_await state->store->LoadGameAsync();
    } catch (const Halvorn::IO::IOException& e) {
        engine::Log::Info(std::string("No save could be loaded: ") + e.what(), kLogTag);
        record = nullptr;
    } catch (const Halvorn::InvalidOperationException& e) {
        engine::Log::Warning(std::string("The save could not be read: ") + e.what(), kLogTag);
        record = nullptr;
    }
    // A failure of another type skips this line and leaves the held record as it was.
    state->record = std::move(record);
}

void OfflineUserService::GetOrCreateUser(const std::string& analyticsId, UserCallback callback) {
    (void)analyticsId;  // the offline game has one player
    engine::Task<void> reset;
    if (LocalUserNode* record = localUserNode()) {
        // The saved uids are registered before the record is handed out, so that uids later taken
        // from the pool do not collide with those of loaded items.
        for (const auto& item : record->items)
            if (item)
                state_->uidPool.RegisterId(item->uid);
        // An already completed task lets a loaded record and a new profile share the same
        // answering path.
        reset = engine::Task<void>::CompletedTask();
    } else {
        try {
            // ResetUser is a plain function that makes the profile during the call and returns the
            // task of the write. What it throws here therefore means that no profile was made,
            // while a failed write shows up when AnswerUser awaits the task.
            reset = ResetUser();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("No new profile could be made: ") + Halvorn::DescribeException(e),
                               kLogTag);
            auto result = std::make_shared<UserResultNode>();
            result->error = std::string(LoadErrorText);
            result->errorDetail = Halvorn::DescribeException(e);
            if (callback)
                callback(result);
            return;
        }
    }
    // The callback runs outside the try block in AnswerUser, so an exception from it faults this
    // task and is logged here.
    AnswerUser(state_, std::move(reset), std::move(callback)).LogFaults(kLogTag);
}

engine::Task<void> OfflineUserService::AnswerUser(std::shared_ptr<SaveState> state, engine::Task<void> reset,
                                                  UserCallback callback) {
    try {
        co_await reset;
    } catch (const std::exception& e) {
        // Start-up goes on with the new profile in memory; the next save request writes it.
        engine::Log::Error(std::string("The new profile could not be written: ") + e.what(), kLogTag);
    }
    auto result = std::make_shared<UserResultNode>();
    // The record is taken from the state after the write has ended, and a failed write leaves it
    // there, so the player still gets the new profile.
    result->userNode = state->record;
    if (callback)
        callback(result);
}

engine::Task<void> OfflineUserService::ResetUser() {
    // Uids are drawn from a local pool that replaces the shared one only after the items exist. If
    // making them throws, the current record and its pool are still a matching pair.
    IdPoolInt32 uidPool{OFFLINE_START_UID};
    auto record = std::make_shared<LocalUserNode>();
    record->userId = std::string(OfflineIdentity::USER_ID);
    record->analyticsId = std::string(OfflineIdentity::USER_ID);
    record->secret = std::string(OfflineIdentity::USER_ID);
    record->friendCode = std::string(OfflineIdentity::FRIEND_CODE);
    record->debugTimeOffset = 0.0f;
    // Without a database or an initial-items description the profile is still made, with no items
    // added to it.
    const InitialItemsDescription* initialItems =
        descriptionDatabase ? descriptionDatabase->FindDescription<InitialItemsDescription>() : nullptr;
    if (initialItems) {
        try {
            record->items = initialItems->CreateItemNodes(uidPool);
        } catch (const std::exception& e) {
            throw Halvorn::InvalidOperationException(
                "The initial items " + std::to_string(initialItems->Id()) +
                " cannot make a new profile: " + Halvorn::DescribeException(e));
        }
    }
    // Nothing that may hold the player's progress is overwritten before it is
    // kept aside: when it cannot be kept, nothing is written over it at all.
    KeepAsideOrHoldBack(*state_);
    // The pool and the record change together, before the write starts, so localUserNode() shows
    // the new profile as soon as the call returns.
    state_->uidPool = uidPool;
    state_->record = record;
    return WriteProfile(state_, std::move(record));
}

engine::Task<void> OfflineUserService::WriteProfile(std::shared_ptr<SaveState> state,
                                                    std::shared_ptr<LocalUserNode> record) {
    co_await Write(std::move(state), std::move(record));
}

// The record is passed by value because the store gets only a raw pointer: the coroutine's own
// reference keeps the record alive during the wait, even if the state takes another one meanwhile.
engine::Task<void> OfflineUserService::Write(std::shared_ptr<SaveState> state,
                                             std::shared_ptr<LocalUserNode> record) {
    // Held-back writes fail before the store is called, and each attempt reports the problem
    // again.
    if (state->writesHeldBack) {
        Report(*state, *state->writesHeldBack);
        throw Halvorn::IO::IOException(*state->writesHeldBack);
    }
    try {
        co_await state->store->SaveGameAsync(record.get());
    } catch (const std::exception& e) {
        // The failure is reported here and then rethrown, so that the awaiting caller can log it
        // or end its loop.
        Report(*state, std::string("Progress cannot be saved: ") + e.what());
        throw;
    }
    state->saveProblem.reset();
}

void OfflineUserService::KeepAsideOrHoldBack(SaveState& state) {
    const std::vector<std::string> files = state.store->StoredFiles();
    // An empty file list means there is nothing to protect, so writes stay allowed even if KeepAll
    // answers false. The check also guarantees that front() has an element for the message.
    if (!RejectedSave::KeepAll(files) && !files.empty())
        state.writesHeldBack = "Progress cannot be saved: the save in " +
                               std::filesystem::path(files.front()).parent_path().string() +
                               " could not be kept aside, so nothing is written over it.";
}

void OfflineUserService::Report(SaveState& state, std::string problem) {
    // Stored before the event is raised, so a handler that asks saveProblem() sees the new text.
    state.saveProblem = std::move(problem);
    if (state.problemEvent)
        state.problemEvent->Invoke(*state.saveProblem);
}

void OfflineUserService::ConfirmLoadedRecord() {
    state_->store->ConfirmLoadedRecord();
}

engine::Task<bool> OfflineUserService::UseFallbackRecord() {
    auto state = state_;
    std::shared_ptr<LocalUserNode> record;
    try {
        record = co_await state->store->LoadFallbackAsync();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The backup could not be read: ") + Halvorn::DescribeException(e),
                             kLogTag);
    }
    // A backup that failed to load and a store that has none both arrive here as null, and the
    // current record and pool stay untouched.
    if (!record)
        co_return false;
    // The save that could not be built may come back with its content (a
    // description restored by an update): it is kept before anything replaces it.
    KeepAsideOrHoldBack(*state);
    // The pool still carries the uids of the record being replaced, so it is emptied before those
    // of the backup are registered.
    state->uidPool.Reset();
    for (const auto& item : record->items)
        if (item)
            state->uidPool.RegisterId(item->uid);
    state->record = std::move(record);
    co_return true;
}

void OfflineUserService::Flush() {
    // While the loop runs, a request only sets the flag: three calls during one write leave the
    // same single flag and lead to one more write.
    if (state_->isFlushing) {
        state_->shouldFlush = true;
        return;
    }
    // Both flags are set before the loop is called, since it tests shouldFlush on entry and would
    // otherwise end without writing.
    state_->shouldFlush = true;
    state_->isFlushing = true;
    // Nobody waits for the loop; a failed write is logged by the loop itself.
    SaveLoop(state_);
}

engine::Task<void> OfflineUserService::SaveLoop(std::shared_ptr<SaveState> state) {
    try {
        while (state->shouldFlush) {
            // Cleared before the write, so a request arriving during the wait sets it again and
            // causes another pass. Clearing it afterwards would lose that request.
            state->shouldFlush = false;
            // The store takes a copy of the record at the call, so this write holds the record as it is now.
            co_await Write(state, state->record);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The save could not be written: ") + Halvorn::DescribeException(e),
                           kLogTag);
    } catch (...) {
        engine::Log::Error("The save could not be written.", kLogTag);
    }
    // Reached after success and failure alike, because both handlers swallow the exception. If the
    // flag stayed set, later Flush calls would return without starting a loop.
    state->isFlushing = false;
}

std::shared_ptr<IRequest> OfflineUserService::GetSocials(const std::vector<std::string>& userIds,
                                                         SocialsCallback callback) {
    auto result = std::make_shared<SocialsResultNode>();
    for (const std::string& userId : userIds) {
        // A numeric id is its own seed, so "42" gives the same profile each time; an id such as
        // "abc" gets a random seed and may give a different one on the next call.
        const std::optional<std::int32_t> seed = ParseInt32(userId);
        result->socials.push_back(
            GenerateProfile(descriptionDatabase, seed ? *seed : RandomUtils::RangeInt(0, 65535)));
    }
    // The profiles already exist at this point and only their delivery is delayed. The callback
    // holds the result itself and does not refer to the service.
    return std::make_shared<OfflineRequest>(routineManager, 0.5f, 3.0f, [result, callback] {
        if (callback)
            callback(result);
    });
}

void OfflineUserService::FindSocialByFriendCode(const std::string& friendCode, SocialsCallback callback) {
    if (!routineManager)
        throw Halvorn::InvalidOperationException("The offline user service has no routine manager.");
    routineManager->StartRoutine(
        FindSocialByFriendCodeRoutine(descriptionDatabase, friendCode, std::move(callback)));
}

// Static, with the code and callback taken by value, because the routine resumes after the
// starting call has returned and references to its arguments could be gone.
engine::Routine OfflineUserService::FindSocialByFriendCodeRoutine(
    Halvorn::Descriptions::IDescriptionDatabase* descriptions, std::string friendCode,
    SocialsCallback callback) {
    co_yield engine::WaitForSeconds(RandomUtils::RangeFloat(0.5f, 1.5f));
    auto result = std::make_shared<SocialsResultNode>();
    const std::optional<std::int32_t> code = ParseInt32(friendCode);
    // "1234" yields one profile seeded by the hash of its text, while "1235" and "abc" yield none;
    // the callback then still runs, with an empty list.
    if (code && *code % 2 == 0)
        result->socials.push_back(GenerateProfile(descriptions, StableHash(friendCode)));
    if (callback)
        callback(result);
}

std::shared_ptr<SocialNode> OfflineUserService::GenerateProfile(int seed) const {
    return GenerateProfile(descriptionDatabase, seed);
}

std::shared_ptr<SocialNode> OfflineUserService::GenerateProfile(
    Halvorn::Descriptions::IDescriptionDatabase* descriptions, int seed) {
    // A generator local to the call makes the draws depend on the seed alone. Negative seeds,
    // which the hash can produce, wrap to unsigned values.
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    auto social = std::make_shared<SocialNode>();
    social->userId = std::string(GeneratedUserId);
    social->analyticsId = "Bot" + std::string(GeneratedUserId);
    social->playerProfile = std::make_shared<PlayerProfileItemNode>();
    const RandomNamesDescription* names =
        descriptions ? descriptions->FindDescription<RandomNamesDescription>() : nullptr;
    std::string name;
    auto draw = [&generator](const std::vector<std::string>& list) -> std::string {
        // Must come before the distribution, whose upper bound is inclusive: size() - 1 on an
        // empty list would wrap to a huge index.
        if (list.empty())
            return {};
        std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
        return list[pick(generator)];
    };
    if (names) {
        // The order of the draws is part of the result: drawing the last name first would give
        // existing seeds different names. Without a names description the name stays empty.
        name = draw(names->firstNames);
        name += draw(names->lastNames);
    }
    social->playerProfile->name = name;
    return social;
}
