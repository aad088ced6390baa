#pragma once

#include <functional>
#include <string>

// Keeps a save that the game could not use beside the new profile that
// replaces it, so support can still recover it: the file is copied (replacing
// an older copy) before the new profile is written over it.
struct RejectedSave {
    static constexpr const char* FileName = "json_save_rejected";

    // Copies `saveFile` to `rejectedFile`, owner-readable only. A missing save
    // is nothing to keep (false); a failure is logged (false).
    static bool Keep(const std::string& saveFile, const std::string& rejectedFile);
    // What the offline user service runs before a new profile replaces the
    // save in `folder`: "json_save" is kept as "json_save_rejected", or, when
    // there is no "json_save", the "json_save_backup" the profile came from.
    static std::function<void()> KeeperFor(const std::string& folder);
};
