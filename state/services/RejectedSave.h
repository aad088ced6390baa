#pragma once

#include <string>
#include <vector>

// Keeps the saves that the game could not use beside the new profile that
// replaces them, so support can still recover them: every file that may hold
// the player's progress is copied to its name with "_rejected" added
// ("json_save_rejected", "json_save_backup_rejected"), replacing the copy of
// an older rejection, before the new profile is written.
struct RejectedSave {
    static constexpr const char* Suffix = "_rejected";

    // The name a save file is kept under.
    static std::string KeptName(const std::string& saveFile) { return saveFile + Suffix; }
    // Copies `saveFile` to `rejectedFile`, owner-readable only. A missing save
    // is nothing to keep (true); a failure is logged (false).
    static bool Keep(const std::string& saveFile, const std::string& rejectedFile);
    // Keeps each of `saveFiles` under its kept name; false when one could not be kept.
    static bool KeepAll(const std::vector<std::string>& saveFiles);
};
