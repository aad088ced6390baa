#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Task.h"
#include "foundation/data/CancellationToken.h"
#include "foundation/data/TextStream.h"

namespace Halvorn::IO {

// A text read from a file: the text, for its one reader to take (moved
// out), and the digest of the bytes on disk it was decoded from.
struct ReadText {
    std::string text;
    std::string digest;
};

// Reads and writes whole text files asynchronously.
class IFileIO {
  public:
    virtual ~IFileIO() = default;
    virtual engine::Task<void> WriteAllTextAsync(const std::string& path, const std::string& text,
                                                 CancellationToken token) = 0;
    // Writes the text that makeText answers when it is called on the file
    // worker (so it must not touch game state); its failure fails the task.
    virtual engine::Task<void> WriteTextAsync(const std::string& path, std::function<std::string()> makeText,
                                              CancellationToken token) = 0;
    // Shared, so that awaiting it copies nothing.
    virtual engine::Task<std::shared_ptr<ReadText>> ReadAllTextAsync(const std::string& path,
                                                                     CancellationToken token) = 0;
    // Writes the text the source hands out, as WriteTextAsync writes a text,
    // without holding it whole: its pieces go to the file's temporary file as
    // they come. When the source fails, the file stays as it was.
    virtual engine::Task<void> WriteTextPiecesAsync(const std::string& path, TextSource source,
                                                    CancellationToken token) = 0;
    // Blocks; for a job of the file worker. The text a read answered when the
    // file's bytes had `digest`, read again and handed to `text` a piece at a
    // time: fails with an IOException when the file cannot be read or, once
    // all is read, when it held other bytes.
    virtual void ReadTextAgain(const std::string& path, const std::string& digest, const TextSink& text) = 0;
};

// Text files as the save uses them. A write stores the UTF-8 byte-order mark
// and the text, nothing else, replacing the file atomically (temporary file in
// the same folder, flushed, renamed over the old one, folder flushed), so a
// crash or a full disk leaves the old file whole; the replaced file is
// owner-only (0600) whatever the old one's mode was. Each file carries an
// integrity digest beside it (SaveDigest), written first; a read of a file
// that does not match its digest fails as damaged. A read takes the encoding
// from a byte-order mark (UTF-8 without one) and drops the mark. The work runs
// on the engine's file worker; the tasks complete on the main thread. A file
// being written cannot be opened by another read or write of this process:
// that one fails with a sharing violation.
class FileIO : public engine::Object, public IFileIO {
  public:
    engine::Task<void> WriteAllTextAsync(const std::string& path, const std::string& text,
                                         CancellationToken token) override;
    engine::Task<void> WriteTextAsync(const std::string& path, std::function<std::string()> makeText,
                                      CancellationToken token) override;
    engine::Task<std::shared_ptr<ReadText>> ReadAllTextAsync(const std::string& path,
                                                             CancellationToken token) override;
    engine::Task<void> WriteTextPiecesAsync(const std::string& path, TextSource source,
                                            CancellationToken token) override;
    void ReadTextAgain(const std::string& path, const std::string& digest, const TextSink& text) override;
};

}  // namespace Halvorn::IO
