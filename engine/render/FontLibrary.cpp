/*
 * Finds a font file for a family name and style by file name alone, without opening the fonts. The
 * folders are scanned on the first Find after construction or after AddFolder, and later searches
 * use the resulting map. File names and requested families pass through the same normalisation, so
 * they can be compared directly.
 */
#include "engine/render/FontLibrary.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// Drops spaces, hyphens and case: "DejaVu Sans" becomes "dejavusans" and the stem
// "DejaVuSans-Bold" becomes "dejavusansbold", which is the family plus a style suffix.
std::string Normalised(const std::string& name) {
    std::string out;
    // The unsigned char matters: std::isalnum is undefined for negative values other than EOF.
    for (const unsigned char c : name)
        if (std::isalnum(c))
            out += static_cast<char>(std::tolower(c));
    return out;
}

bool IsFontFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf";
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::SystemFolders() {
    std::vector<std::filesystem::path> out;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        out.emplace_back(std::filesystem::path(data) / "fonts");
    else if (const char* home = std::getenv("HOME"); home && *home)
        out.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    out.emplace_back("/usr/local/share/fonts");
    out.emplace_back("/usr/share/fonts");
    return out;
}

FontLibrary::FontLibrary() : folders_(SystemFolders()) {}

void FontLibrary::AddFolder(const std::filesystem::path& folder) {
    // Goes to the front, so the folder added last is searched first and the system folders come
    // last.
    folders_.insert(folders_.begin(), folder);
    indexed_ = false;
}

void FontLibrary::Index() const {
    if (indexed_)
        return;
    files_.clear();
    for (const auto& folder : folders_) {
        std::error_code ec;
        // A folder that is missing or unreadable has no fonts; it is not an error.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && IsFontFile(it->path()))
                files_.try_emplace(Normalised(it->path().stem().string()), it->path());
        }
    }
    indexed_ = true;
}

bool FontLibrary::Find(const std::string& family, bool bold, bool italic, Match& match,
                       std::string& error) const {
    Index();
    const std::string base = Normalised(family);
    // Tries the suffixes in the order given; an empty path means that none matched.
    auto lookup = [&](std::initializer_list<const char*> styles) {
        for (const char* style : styles)
            if (auto it = files_.find(base + style); it != files_.end())
                return it->second;
        return std::filesystem::path();
    };
    std::filesystem::path styled;
    if (bold && italic)
        styled = lookup({"bolditalic", "boldoblique"});
    else if (bold)
        styled = lookup({"bold"});
    else if (italic)
        styled = lookup({"italic", "oblique"});
    if (!styled.empty()) {
        match = {styled, false};
        return true;
    }
    // The bare family name comes first, then the usual names for a plain face.
    const std::filesystem::path regular = lookup({"", "regular", "book", "roman"});
    if (base.empty() || regular.empty()) {
        error = "font \"" + family + "\" not found in the content or system font folders";
        return false;
    }
    // The flag is true when a style was asked for but only the plain file was found. A bold italic
    // request ends here even if a bold file exists.
    match = {regular, bold || italic};
    return true;
}

}  // namespace engine
