#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Task.h"
#include "foundation/data/CancellationToken.h"
#include "foundation/data/FileIO.h"

namespace Halvorn::IO {

// One stored text.
class IDataStorage {
  public:
    virtual ~IDataStorage() = default;
    virtual engine::Task<void> WriteAllTextAsync(const std::string& text, CancellationToken token) = 0;
    // Writes the text that makeText answers when it is called on the file
    // worker (so it must not touch game state); its failure fails the task.
    virtual engine::Task<void> WriteTextAsync(std::function<std::string()> makeText,
                                              CancellationToken token) = 0;
    // Writes the text the source hands out without holding it whole (see IFileIO).
    virtual engine::Task<void> WriteTextPiecesAsync(TextSource source, CancellationToken token) = 0;
    // The text and the digest of the bytes it was read from (see IFileIO).
    virtual engine::Task<std::shared_ptr<ReadText>> ReadAllTextAsync(CancellationToken token) = 0;
    // A source, for a job of the file worker, that hands out, read again, the
    // text of a read whose bytes had `digest`, or fails when they are no
    // longer there; empty when the storage cannot read a text again.
    virtual TextSource TextAgain(std::string digest) const {
        (void)digest;
        return nullptr;
    }
    // The file the text is stored in, when it is one.
    virtual std::optional<std::string> StoredFile() const { return std::nullopt; }
};

// How a stored text would be checked. The storage keeps its policy but never
// applies it: save files carry no checksum and nothing is verified on reading.
class IChecksumPolicy {
  public:
    virtual ~IChecksumPolicy() = default;
};

// The policy the game names by default (SHA-1); it holds no state since it is never applied.
class SHA1ChecksumPolicy : public IChecksumPolicy {};

// One stored text in one file.
class LocalDataStorage : public engine::Object, public IDataStorage {
  public:
    explicit LocalDataStorage(std::string path);
    LocalDataStorage(std::string path, std::shared_ptr<IChecksumPolicy> checksumPolicy,
                     std::shared_ptr<IFileIO> fileIO);

    const std::string& Path() const { return path_; }
    void Path(std::string path) { path_ = std::move(path); }

    engine::Task<void> WriteAllTextAsync(const std::string& text, CancellationToken token) override;
    engine::Task<void> WriteTextAsync(std::function<std::string()> makeText,
                                      CancellationToken token) override;
    engine::Task<void> WriteTextPiecesAsync(TextSource source, CancellationToken token) override;
    engine::Task<std::shared_ptr<ReadText>> ReadAllTextAsync(CancellationToken token) override;
    TextSource TextAgain(std::string digest) const override;
    std::optional<std::string> StoredFile() const override { return path_; }

  private:
    std::shared_ptr<IChecksumPolicy> checksumPolicy_;
    std::shared_ptr<IFileIO> fileIO_;
    std::string path_;
};

}  // namespace Halvorn::IO
