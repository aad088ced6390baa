#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Task.h"
#include "foundation/data/IGameDataStore.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUserNode.h"

// A save store for tests of the merged saves: every write takes a snapshot of
// the record when it starts and completes only when the test says so; loads
// answer what the test set up.
class ControlledSaveStore : public Halvorn::Serialization::IGameDataStore<LocalUserNode> {
  public:
    struct Write {
        HeldByDescription held;
        std::string userId;
        std::size_t records = 0;
        engine::TaskCompletionSource<void> completion;
        bool done = false;
    };

    // Load answers: the record, or this failure.
    std::shared_ptr<LocalUserNode> loadRecord;
    std::exception_ptr loadError;
    // Writes complete as soon as they start.
    bool completeAtOnce = false;
    // What the store answers as its files.
    std::vector<std::string> storedFiles;
    std::vector<std::string> StoredFiles() const override { return storedFiles; }

    engine::Task<std::shared_ptr<LocalUserNode>> LoadGameAsync(
        Halvorn::CancellationToken token = {}) override;
    engine::Task<void> SaveGameAsync(const LocalUserNode* gameData,
                                     Halvorn::CancellationToken token = {}) override;

    int writes() const { return static_cast<int>(writes_.size()); }
    // Writes started and not yet completed.
    int running() const;
    const Write& write(int index) const { return *writes_.at(static_cast<std::size_t>(index)); }
    // Completes the oldest running write, successfully or with an I/O failure.
    void CompleteNext();
    void FailNext(const std::string& message = "The disk is full.");
    // Completes running writes (and those they start) until none is left.
    void CompleteAll();

  private:
    Write* Oldest();
    std::vector<std::unique_ptr<Write>> writes_;
};
