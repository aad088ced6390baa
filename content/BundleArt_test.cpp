// The pictures of the bundle are the ones its art sources draw: the build
// rasterizes content/art again into the build tree, without a network.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/testing/Pixels.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> PicturesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& file : fs::recursive_directory_iterator(root))
        if (file.path().extension() == ".png")
            out.insert(fs::relative(file.path(), root).generic_string());
    return out;
}

TEST(BundleArt, EveryPictureOfTheBundleIsDrawnByTheArtSources) {
    const fs::path drawn = fs::path(OSTREL_ART_DIR) / "png";
    const fs::path bundle = OSTREL_BUNDLE_DIR;
    ASSERT_TRUE(fs::exists(drawn)) << "the build did not draw the art into " << drawn;
    const std::set<std::string> built = PicturesUnder(drawn);
    const std::set<std::string> committed = PicturesUnder(bundle);
    EXPECT_EQ(built, committed) << "run content/art/make_art.py and content/update_catalog.py";
    EXPECT_GT(built.size(), 150u);
    for (const std::string& picture : built) {
        if (!committed.count(picture))
            continue;
        SCOPED_TRACE(picture);
        const auto a = content_testing::LoadPixels(drawn / picture);
        const auto b = content_testing::LoadPixels(bundle / picture);
        ASSERT_GT(a.width, 0);
        const auto d = content_testing::Compare(a, b, 8);
        // Another librsvg or font version may move an anti-aliased edge a little.
        EXPECT_LT(d.mean, 1.5);
        EXPECT_LT(d.worstBlock, 24);
    }
}

}  // namespace
