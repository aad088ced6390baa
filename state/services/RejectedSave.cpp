/*
 * Copies saves that could not be used to a second name before a new profile takes their place.
 * KeepAll derives the kept name of each file and passes both to Keep, which reads the whole save
 * and then replaces the copy in one atomic step. The original is left where it is. A false result
 * tells the caller that progress may still exist only in the original.
 */
#include "state/services/RejectedSave.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {
constexpr const char* kLogTag = "RejectedSave";
}

bool RejectedSave::Keep(const std::string& saveFile, const std::string& rejectedFile) {
    // A device, a FIFO or a folder in the save's place holds no progress: nothing to keep.
    if (engine::Files::Exists(saveFile) && !engine::Files::IsRegularFile(saveFile)) {
        engine::Log::Warning("The save \"" + saveFile + "\" is not a file; there is nothing to keep.",
                             kLogTag);
        return true;
    }
    const engine::FileReadResult read = engine::Files::ReadAll(saveFile);
    if (!read.error.Ok()) {
        if (read.error.kind == engine::FileErrorKind::NotFound)
            return true;
        engine::Log::Error("The save that could not be used was not kept: " + read.error.message, kLogTag);
        return false;
    }
    const engine::FileError written =
        engine::Files::ReplaceAtomically(rejectedFile, read.bytes, engine::FilePermissions::OwnerOnly);
    if (!written.Ok()) {
        engine::Log::Error("The save that could not be used was not kept: " + written.message, kLogTag);
        return false;
    }
    engine::Log::Warning("The save \"" + saveFile + "\" could not be used; it is kept as \"" + rejectedFile +
                             "\" and a new profile replaces it.",
                         kLogTag);
    return true;
}

bool RejectedSave::KeepAll(const std::vector<std::string>& saveFiles) {
    bool allKept = true;
    // Keep stands before the && so that it runs for every file; the other way round, one failure
    // would skip the remaining files.
    for (const std::string& saveFile : saveFiles) allKept = Keep(saveFile, KeptName(saveFile)) && allKept;
    return allKept;
}
