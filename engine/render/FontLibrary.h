#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds font files by family name and style. Folders are searched in the
// order they were added (the content's fonts before the system's); a file
// answers for a family when its name, without spaces, dashes and case, is
// the family followed by the style ("DejaVu Sans" bold: DejaVuSans-Bold.ttf).
// A family found only in its regular face is answered with `synthetic` set,
// for the renderer to slant or embolden it.
class FontLibrary {
  public:
    // The system's font folders, searched after any added ones.
    static std::vector<std::filesystem::path> SystemFolders();

    FontLibrary();
    // Searched before the folders already known (content over system).
    void AddFolder(const std::filesystem::path& folder);

    struct Match {
        std::filesystem::path file;
        bool synthetic = false;
    };
    // The file for a family in a style; false with `error` naming the font when there is none.
    bool Find(const std::string& family, bool bold, bool italic, Match& match, std::string& error) const;

  private:
    void Index() const;

    std::vector<std::filesystem::path> folders_;
    mutable bool indexed_ = false;
    // Normalised file name (no extension) to its file, first folder first.
    mutable std::unordered_map<std::string, std::filesystem::path> files_;
};

}  // namespace engine
