/*
 * Stands in for a disk whose timing the test controls. A save records a snapshot and returns an
 * unfinished task; the test later completes or fails the oldest one, which lets the waiting save
 * loop go on. Writes stay in the list after they end, so their index and contents remain readable.
 */
#include "state/commands/testing/ControlledSaveStore.h"

#include <stdexcept>

#include "foundation/data/IOExceptions.h"

engine::Task<std::shared_ptr<LocalUserNode>> ControlledSaveStore::LoadGameAsync(Halvorn::CancellationToken) {
    if (loadError)
        return engine::Task<std::shared_ptr<LocalUserNode>>::FromException(loadError);
    return engine::Task<std::shared_ptr<LocalUserNode>>::FromResult(loadRecord);
}

engine::Task<void> ControlledSaveStore::SaveGameAsync(const LocalUserNode* gameData,
                                                      Halvorn::CancellationToken) {
    auto write = std::make_unique<Write>();
    if (gameData) {
        // Copied as counts now, because the caller may go on changing the record while the write
        // runs.
        write->held = CountsByDescription(*gameData);
        write->userId = gameData->userId.value_or("");
        write->records = gameData->items.size();
    }
    engine::Task<void> task = write->completion.task();
    // Stays valid after the move and when the list grows, since the list holds pointers and the
    // Write itself doesn't move.
    Write& started = *write;
    writes_.push_back(std::move(write));
    if (completeAtOnce) {
        started.done = true;
        started.completion.SetResult();
    }
    return task;
}

int ControlledSaveStore::running() const {
    int count = 0;
    for (const auto& write : writes_)
        if (!write->done)
            ++count;
    return count;
}

ControlledSaveStore::Write* ControlledSaveStore::Oldest() {
    for (auto& write : writes_)
        if (!write->done)
            return write.get();
    // Completing with nothing running is a mistake in the test, so it fails loudly.
    throw std::logic_error("No write is running.");
}

void ControlledSaveStore::CompleteNext() {
    Write* write = Oldest();
    // Marked before the completion is signalled, because that can start the next write at once,
    // and running() must no longer count this one.
    write->done = true;
    write->completion.SetResult();
}

void ControlledSaveStore::FailNext(const std::string& message) {
    Write* write = Oldest();
    write->done = true;
    write->completion.SetException(std::make_exception_ptr(Halvorn::IO::IOException(message)));
}

void ControlledSaveStore::CompleteAll() {
    while (running() > 0) CompleteNext();
}
