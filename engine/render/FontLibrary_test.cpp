/*
 * Checks the family and style lookup of FontLibrary against a temporary folder of dummy font
 * files. The folder is filled before the library gets it, then a table of lookups that must
 * succeed is run, followed by one that must fail with an exact message.
 */
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

TEST(FontLibrary, FindsFamiliesByNameAndStyleContentFirstAndNamesAMissingOne) {
    // The process id keeps two test runs at the same time from sharing, and deleting, one folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ostrel_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"Brisk-Regular.ttf", "Brisk-Bold.ttf", "DejaVuSans.ttf"})
        std::ofstream(folder / name) << "not really a font";
    FontLibrary library;
    library.AddFolder(folder);
    FontLibrary::Match match;
    std::string error;
    // "Brisk" in italic has no file of its own, so the regular file is expected with `synthetic`
    // set.
    struct {
        std::string family;
        bool bold, italic;
        std::string file;
        bool synthetic;
    } cases[] = {
        {"Brisk", false, false, "Brisk-Regular.ttf", false},
        {"brisk", true, false, "Brisk-Bold.ttf", false},
        {"Brisk", false, true, "Brisk-Regular.ttf", true},
        {"DejaVu Sans", false, false, "DejaVuSans.ttf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        ASSERT_TRUE(library.Find(c.family, c.bold, c.italic, match, error)) << error;
        EXPECT_EQ(match.file, folder / c.file) << "the content's file wins over the system's";
        EXPECT_EQ(match.synthetic, c.synthetic);
    }
    EXPECT_FALSE(library.Find("No Such Face", false, false, match, error));
    EXPECT_EQ(error, "font \"No Such Face\" not found in the content or system font folders");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
