/*
 * Checks the style tables against the real pictures and fonts, and the two helper functions
 * against the tables. The first two tests walk through the frames and text roles, so a table entry
 * without its picture or font face fails here. The last two work on objects made in memory and
 * need no files.
 */
#include "ui/style/HouseStyle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/FontLibrary.h"
#include "engine/render/PictureFile.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// The pictures are read from the source tree, under a root that the build passes in as a macro.
const fs::path kBundle = fs::path(OSTREL_SOURCE_DIR) / "content/bundle";

TEST(HouseStyle, EveryFrameIsAPictureOfTheBundleWithRoomToStretch) {
    for (const HouseStyle::Frame& frame : HouseStyle::Frames::All) {
        SCOPED_TRACE(frame.address);
        // A file that cannot be opened leaves the buffer empty; the check on the reader's result
        // below is where that would show.
        std::ifstream in(kBundle / (std::string(frame.address) + ".png"), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        const auto picture = engine::ReadPictureFileInfo(bytes.str(), error);
        ASSERT_TRUE(picture) << error;
        const engine::SpriteBorder& b = frame.border;
        // The comparison is strict because opposite borders that add up to the full width would
        // leave no middle to stretch. The panel's 32 + 32 needs a picture at least 65 pixels wide.
        EXPECT_LT(b.left + b.right, picture->width);
        EXPECT_LT(b.bottom + b.top, picture->height);
    }
}

TEST(HouseStyle, EveryTextRoleHasItsFontInstalled) {
    const engine::FontLibrary fonts;
    for (const auto role :
         {HouseStyle::TextRole::Title, HouseStyle::TextRole::Heading, HouseStyle::TextRole::Number,
          HouseStyle::TextRole::Button, HouseStyle::TextRole::Body, HouseStyle::TextRole::Small}) {
        const HouseStyle::TextStyle style = HouseStyle::Text(role);
        // The trace names the face being looked up, since the loop runs the same checks for
        // several roles.
        SCOPED_TRACE(std::string(style.font) + (style.bold ? " bold" : ""));
        engine::FontLibrary::Match match;
        std::string error;
        ASSERT_TRUE(fonts.Find(style.font, style.bold, false, match, error)) << error;
        EXPECT_FALSE(match.synthetic) << "the face is missing, only the regular one is there: " << match.file;
    }
}

TEST(HouseStyle, ALabelTakesItsRolesFontSizeWeightAndColour) {
    engine::Text label;
    HouseStyle::Apply(label, HouseStyle::TextRole::Title);
    EXPECT_EQ(label.font(), HouseStyle::kDisplayFont);
    EXPECT_EQ(label.fontSize(), 44);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.color, HouseStyle::Palette::Cream);
    // The same label is styled again, from a bold role to a plain one, to show that Apply also
    // clears what the earlier role had set.
    HouseStyle::Apply(label, HouseStyle::TextRole::Body);
    EXPECT_EQ(label.font(), HouseStyle::kTextFont);
    EXPECT_FALSE(label.bold);
    EXPECT_EQ(label.color, HouseStyle::Palette::Ink);
}

TEST(HouseStyle, ASlicedFrameKeepsThePictureAndTakesTheBorder) {
    const engine::Sprite picture("Panel", "/bundle/Sprites/UI/Panel.png", {96, 96});
    const auto sliced = HouseStyle::Sliced(picture, HouseStyle::Frames::Panel);
    EXPECT_EQ(sliced->texturePath(), picture.texturePath());
    EXPECT_EQ(sliced->size().x, 96);
    EXPECT_EQ(sliced->border(), HouseStyle::Frames::Panel.border);
}

}  // namespace
