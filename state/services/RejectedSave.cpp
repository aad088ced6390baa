#include "state/services/RejectedSave.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"

bool RejectedSave::Keep(const std::string& saveFile, const std::string& rejectedFile) {
    const engine::FileReadResult read = engine::Files::ReadAll(saveFile);
    if (!read.error.Ok()) {
        if (read.error.kind != engine::FileErrorKind::NotFound)
            engine::Log::Error("The save that could not be used was not kept: " + read.error.message,
                               "RejectedSave");
        return false;
    }
    const engine::FileError written =
        engine::Files::ReplaceAtomically(rejectedFile, read.bytes, engine::FilePermissions::OwnerOnly);
    if (!written.Ok()) {
        engine::Log::Error("The save that could not be used was not kept: " + written.message,
                           "RejectedSave");
        return false;
    }
    engine::Log::Warning("The save could not be used; it is kept as \"" + std::string(FileName) +
                             "\" and a new profile replaces it.",
                         "RejectedSave");
    return true;
}

std::function<void()> RejectedSave::KeeperFor(const std::string& folder) {
    return [folder] {
        const std::string saveFile = folder + "/json_save";
        const std::string rejectedFile = folder + "/" + FileName;
        // Without a save file the profile that could not be used came from the backup, which
        // the next good start would overwrite: that one is kept instead.
        if (engine::Files::Exists(saveFile))
            Keep(saveFile, rejectedFile);
        else
            Keep(folder + "/json_save_backup", rejectedFile);
    };
}
