#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "foundation/data/IGameDataStore.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/data/LocalDataStorage.h"
#include "foundation/data/NodeGameDataStore.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Serialization {

// A primary store with a backup. Saves write the primary only. A load reads
// the primary; when it is missing, unreadable or damaged (an I/O or an
// invalid-operation failure, a digest mismatch among them) the backup is
// loaded instead, and nothing is written.
//
// The backup is refreshed only from a record that proved good: when the
// caller confirms that the live model was built from a primary record
// (ConfirmLoadedRecord), the backup is rewritten in the background from the
// very text that record was read from: the primary is read again a piece at
// a time into the backup's temporary file, and only when its bytes have the
// digest of those loaded does that file replace the backup, so the text is
// never held whole (the record is serialized again only where the stores
// keep no texts); a failure of that copy (the primary holds other bytes by
// then) is logged and otherwise ignored: the backup stays as it was. A primary record that decodes but cannot
// be built is given up for the backup (LoadFallbackAsync), and the backup is never overwritten by it.
template <class TData>
class BackupHandlerGameDataStore : public engine::Object, public IGameDataStore<TData> {
  public:
    BackupHandlerGameDataStore(std::shared_ptr<IGameDataStore<TData>> primaryStore,
                               std::shared_ptr<IGameDataStore<TData>> backupStore)
        : primaryStore_(std::move(primaryStore)), backupStore_(std::move(backupStore)) {
        if (!primaryStore_)
            throw Halvorn::ArgumentNullException("primaryStore");
        if (!backupStore_)
            throw Halvorn::ArgumentNullException("backupStore");
    }

    engine::Task<void> SaveGameAsync(const TData* gameData, CancellationToken token = {}) override {
        return primaryStore_->SaveGameAsync(gameData, token);
    }

    // Both files may hold the player's progress: the backup is what a load falls back to.
    std::vector<std::string> StoredFiles() const override {
        std::vector<std::string> files = primaryStore_->StoredFiles();
        for (std::string& file : backupStore_->StoredFiles()) files.push_back(std::move(file));
        return files;
    }

    engine::Task<std::shared_ptr<TData>> LoadGameAsync(CancellationToken token = {}) override {
        auto primary = primaryStore_;
        auto backup = backupStore_;
        auto loaded = loaded_;
        *loaded = {};
        bool primaryFailed = false;
        std::shared_ptr<TData> record;
        try {
            record = co_await primary->LoadGameAsync(token);
        } catch (const IO::IOException&) {
            primaryFailed = true;  // dropped without a log: the backup takes over
        } catch (const Halvorn::InvalidOperationException&) {
            primaryFailed = true;
        }
        // A store that answers with no record has not loaded a save either.
        if (!primaryFailed && record) {
            *loaded = {record, true, primary->TakeLoadedText()};
            co_return record;
        }
        primary->TakeLoadedText();  // a text that gave no record is of no use
        record = co_await backup->LoadGameAsync(token);
        backup->TakeLoadedText();  // the backup is never copied over itself
        *loaded = {record, false, nullptr};
        co_return record;
    }

    void ConfirmLoadedRecord() override {
        const Loaded confirmed = std::exchange(*loaded_, {});
        if (!confirmed.record || !confirmed.fromPrimary)
            return;
        if (confirmed.text && backupStore_->WritesLoadedTexts()) {
            StartBackupCopy(backupStore_, [&] { return backupStore_->SaveLoadedTextAsync(confirmed.text); });
        } else {
            StartBackupCopy(backupStore_,
                            [&] { return backupStore_->SaveGameAsync(confirmed.record.get()); });
        }
    }

    engine::Task<std::shared_ptr<TData>> LoadFallbackAsync(CancellationToken token = {}) override {
        auto backup = backupStore_;
        auto loaded = loaded_;
        const bool fromPrimary = loaded->record && loaded->fromPrimary;
        *loaded = {};
        if (!fromPrimary)
            co_return nullptr;  // the backup was the last thing to try
        std::shared_ptr<TData> record;
        try {
            record = co_await backup->LoadGameAsync(token);
        } catch (const IO::IOException&) {
            co_return nullptr;
        } catch (const Halvorn::InvalidOperationException&) {
            co_return nullptr;
        }
        backup->TakeLoadedText();
        *loaded = {record, false, nullptr};
        co_return record;
    }

  private:
    static void LogCopyFailure(const std::exception& error) {
        engine::Log::Error(std::string("Could not write the backup of the save: ") + error.what(),
                           "BackupHandlerGameDataStore");
    }

    template <class StartWrite>
    static void StartBackupCopy(const std::shared_ptr<IGameDataStore<TData>>& backup, StartWrite startWrite) {
        engine::Task<void> copy;
        try {
            copy = startWrite();
        } catch (const IO::IOException& e) {
            LogCopyFailure(e);
            return;
        } catch (const Halvorn::InvalidOperationException& e) {
            LogCopyFailure(e);
            return;
        }
        copy.ContinueWith([backup](const engine::Task<void>& done) {
            try {
                done.Result();
            } catch (const IO::IOException& e) {
                LogCopyFailure(e);
            } catch (const Halvorn::InvalidOperationException& e) {
                LogCopyFailure(e);
            } catch (const std::exception& e) {
                engine::Log::Exception(std::string("Unobserved failure of the backup copy: ") + e.what(),
                                       "BackupHandlerGameDataStore");
            }
        });
    }

    // The record the last load answered, whether it came from the primary, and the text it was read from.
    struct Loaded {
        std::shared_ptr<TData> record;
        bool fromPrimary = false;
        typename IGameDataStore<TData>::TextSource text;
    };

    std::shared_ptr<IGameDataStore<TData>> primaryStore_;
    std::shared_ptr<IGameDataStore<TData>> backupStore_;
    std::shared_ptr<Loaded> loaded_ = std::make_shared<Loaded>();
};

// The store for the player's save: `folder` + "/json_save" as the primary and
// `folder` + "/json_save_backup" as the backup (plain text concatenation), each
// a NodeGameDataStore over a LocalDataStorage and the one node serializer.
template <class TNode>
std::shared_ptr<BackupHandlerGameDataStore<TNode>> CreateSaveGameStore(
    const std::string& folder, std::shared_ptr<INodeSerializer<std::string>> nodeSerializer) {
    auto primary = std::make_shared<NodeGameDataStore<TNode>>(
        std::make_shared<IO::LocalDataStorage>(folder + "/json_save"), nodeSerializer);
    auto backup = std::make_shared<NodeGameDataStore<TNode>>(
        std::make_shared<IO::LocalDataStorage>(folder + "/json_save_backup"), nodeSerializer);
    return std::make_shared<BackupHandlerGameDataStore<TNode>>(std::move(primary), std::move(backup));
}

}  // namespace Halvorn::Serialization
