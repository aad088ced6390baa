/*
 * Works out where the game's data lives and tests whether a path is inside it. An explicit folder
 * from SetPath wins; otherwise the location is worked out from the environment on each call.
 * Ensure and Contains both go through Path, so they follow the current choice.
 */
#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/io/Files.h"

namespace engine {
namespace {

std::mutex g_mutex;
// Guarded by g_mutex; empty means that no folder was chosen.
std::filesystem::path g_explicit;

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset and falls through to the user database.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "ostrel";
    return HomeFolder() / ".local" / "share" / "ostrel";
}

std::filesystem::path DataFolder::Path() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_explicit.empty())
            return g_explicit;
    }
    return DefaultPath();
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    // Making the path absolute now keeps it fixed if the working directory changes later.
    g_explicit = folder.empty() ? std::filesystem::path() : Files::AbsoluteNormal(folder);
}

FileError DataFolder::Ensure() {
    return Files::CreateFolders(Path(), FilePermissions::OwnerOnly);
}

bool DataFolder::Contains(const std::filesystem::path& path) {
    const std::filesystem::path root = Files::AbsoluteNormal(Path());
    const std::filesystem::path target = Files::AbsoluteNormal(path);
    // Comparing whole components keeps /d/ostrel2 out of /d/ostrel, which a plain text prefix
    // would let in.
    auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return r == root.end() && t != target.end();
}

}  // namespace engine
