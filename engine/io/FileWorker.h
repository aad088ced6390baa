#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/FileError.h"
#include "engine/io/Files.h"

namespace engine {

// Runs file work on one background thread, in the order it was asked for,
// and hands each result to the main thread through the MainThreadQueue: the
// callback runs in the next drain (once per frame), never on the worker.
class FileWorker {
  public:
    using ReadDone = std::function<void(FileReadResult)>;
    using WriteDone = std::function<void(FileError)>;

    // Files::ReadAll on the worker.
    static void ReadAll(std::filesystem::path path, ReadDone done);
    // Files::ReadAllText on the worker.
    static void ReadAllText(std::filesystem::path path, ReadDone done);
    // Files::ReplaceAtomically on the worker; `bytes` is taken as it is now.
    static void ReplaceAtomically(std::filesystem::path path, std::string bytes, FilePermissions permissions,
                                  WriteDone done);
    // Any other work; it must not touch game state.
    static void Run(std::function<void()> work);

    // Blocks until every job asked for so far has finished (its result is
    // queued for the main thread). For tests and shut-down.
    static void WaitIdle();
};

}  // namespace engine
