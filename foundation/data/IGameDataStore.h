#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Task.h"
#include "foundation/data/CancellationToken.h"
#include "foundation/data/TextStream.h"

namespace Halvorn::Serialization {

// Loads and saves the game's data (the save record tree) asynchronously; the
// tasks complete on the main thread.
template <class TData>
class IGameDataStore {
  public:
    virtual ~IGameDataStore() = default;
    virtual engine::Task<std::shared_ptr<TData>> LoadGameAsync(CancellationToken token = {}) = 0;
    // The data is taken at the call: later changes do not reach this save. A
    // record that cannot be taken fails the call itself; a failure to
    // serialize or to write what was taken fails the task.
    virtual engine::Task<void> SaveGameAsync(const TData* gameData, CancellationToken token = {}) = 0;
    // The files that hold what this store loads, so whoever replaces the data
    // with something new can keep them aside first. A store that keeps its
    // data elsewhere (in memory) has none.
    virtual std::vector<std::string> StoredFiles() const { return {}; }

    // Hands out a text a piece at a time on the file worker (see IO::TextSource).
    using TextSource = IO::TextSource;

    // How to have the text the last good load of this store read once more,
    // handed over once: a source for the file worker that hands out that very
    // text, or fails when it can no longer be had (the file holds other bytes
    // by then). Empty when the store keeps none or has handed it over already.
    // A copy of the data can be written from it without serializing the record
    // again, and without ever holding the text whole.
    virtual TextSource TakeLoadedText() { return nullptr; }
    // True when SaveLoadedTextAsync writes texts; false by default.
    virtual bool WritesLoadedTexts() const { return false; }
    // Writes, as it is, a text that a load of a store of the same format read;
    // when the source fails, what this store holds stays as it was.
    virtual engine::Task<void> SaveLoadedTextAsync(TextSource text, CancellationToken token = {}) {
        (void)text;
        (void)token;
        return engine::Task<void>::CompletedTask();
    }

    // The record the last load answered could be used (the live model was
    // built from it): a store that keeps a backup refreshes the backup from it
    // now. Nothing by default.
    virtual void ConfirmLoadedRecord() {}
    // The record the last load answered could not be used: the next one to
    // try (a store with a backup answers the backup when the record came from
    // the primary), or null when there is none. Null by default.
    virtual engine::Task<std::shared_ptr<TData>> LoadFallbackAsync(CancellationToken token = {}) {
        (void)token;
        return engine::Task<std::shared_ptr<TData>>::FromResult(nullptr);
    }
};

}  // namespace Halvorn::Serialization
