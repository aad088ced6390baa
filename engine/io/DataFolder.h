#pragma once

#include <filesystem>
#include <string_view>

#include "engine/io/FileError.h"

namespace engine {

// The folder that holds everything the game keeps between runs: the save and
// its backup, the preference file and the content cache. It is
// $XDG_DATA_HOME/ostrel, else ~/.local/share/ostrel, unless the command line
// names one (--data-dir).
class DataFolder {
  public:
    // The folder in use (not necessarily existing yet).
    static std::filesystem::path Path();
    // Uses `folder` from now on (made absolute); an empty path goes back to the default.
    static void SetPath(const std::filesystem::path& folder);
    // The default from the environment, ignoring SetPath.
    static std::filesystem::path DefaultPath();

    // Creates the folder (owner-only) and any missing parents.
    static FileError Ensure();

    // `name` inside the folder.
    static std::filesystem::path File(std::string_view name) { return Path() / name; }

    // True when `path` lies strictly inside the folder (not the folder itself),
    // judged on the path's text after removing "." and ".." steps.
    static bool Contains(const std::filesystem::path& path);
};

}  // namespace engine
