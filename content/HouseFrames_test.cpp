// The house style's frames, loaded from the built-in bundle and nine-sliced
// with their borders, keep their corners exactly as drawn at any size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/testing/Pixels.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/testing/UiFixture.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/style/HouseStyle.h"

namespace {

namespace fs = std::filesystem;
using namespace Halvorn::AssetManagement;

// Draws the bordered house frames twice on one offscreen canvas, at native size and stretched, and
// compares the corner pixels of the two drawings. The first half loads, slices and places the
// frames and records their centres and sizes; the second half turns those records into pixel
// positions in the saved picture. The picture has to be saved before the renderer is detached, and
// the sprites stay loaded until then.
class HouseFrames : public engine::testing::UiFixture {};

// The mean difference of a square of pixels at two places of two pictures.
double CornerDifference(const content_testing::Pixels& a, int ax, int ay, const content_testing::Pixels& b,
                        int bx, int by, int size) {
    double total = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int c = 0; c < 4; ++c)
                total += std::abs(int(a.rgba[((ay + y) * a.width + ax + x) * 4 + c]) -
                                  int(b.rgba[((by + y) * b.width + bx + x) * 4 + c]));
    // The mean is per channel: one channel off by 8 in all pixels gives 8 / 4 = 2.0, which already
    // fails the limit used below. A size of 0 gives 0 / 0, which is not a number and fails too.
    return total / (size * size * 4.0);
}

TEST_F(HouseFrames, SlicedFramesKeepTheirCornersAtEverySize) {
    engine::Log::SetConsoleEnabled(false);
    constexpr int kWidth = 1000, kHeight = 900;
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, error);
    ASSERT_NE(renderer, nullptr) << error;
    // The measuring below takes one canvas unit as one pixel, so screen and picture share one
    // size.
    engine::Screen::SetSize(kWidth, kHeight);
    ui->SetRenderer(renderer.get());
    Content::ContentPackage package;
    ASSERT_TRUE(package.Initialize(OSTREL_BUNDLE_DIR));
    engine::Canvas* canvas = MakeCanvas();
    auto* backdrop = MakeGraphic("backdrop", canvas->gameObject(), {0, 0}, {kWidth, kHeight});
    backdrop->color = HouseStyle::Palette::Backdrop;

    struct Placed {
        HouseStyle::Frame frame;
        engine::Vector2 native;
        engine::Vector2 nativeCentre, stretchedCentre, stretchedSize;
    };
    std::vector<Placed> placed;
    std::vector<AsyncOperationHandle> loads;
    int index = 0;
    for (const HouseStyle::Frame& frame : HouseStyle::Frames::All) {
        if (frame.border.empty())
            continue;
        const auto load = package.LoadAssetAsync(std::string("Assets/AssetBundles/") + frame.address,
                                                 AssetType::Of<engine::Sprite>());
        const auto* picture = dynamic_cast<engine::Sprite*>(load.WaitForCompletion());
        ASSERT_NE(picture, nullptr) << frame.address;
        // The handle is kept so that the sprite is released after the frame has been drawn and
        // saved.
        loads.push_back(load);
        const auto sliced = HouseStyle::Sliced(*picture, frame);
        const engine::Vector2 native = picture->size();
        // The two axes grow by different amounts, so a plainly scaled corner would be distorted:
        // 100 x 90 becomes 170 x 190.
        const engine::Vector2 stretched(native.x * 1.5f + 20, native.y * 2 + 10);
        // Five to a row: the frame as drawn, and stretched below it.
        const float x = -380.0f + 190.0f * static_cast<float>(index % 5);
        // Index 7 lands in column 2 of the second row, at (0, -40). A third row would be centred
        // at -460, below the picture's edge at -450.
        const float y = 380.0f - 420.0f * static_cast<float>(index / 5);
        ++index;
        Placed p{frame, native, {x, y}, {x, y - 190}, stretched};
        for (const auto& [centre, size] :
             {std::pair{p.nativeCentre, native}, std::pair{p.stretchedCentre, stretched}}) {
            auto* image = MakeGraphic("frame", canvas->gameObject(), centre, size);
            image->SetSprite(sliced);
            image->type = engine::Image::Type::Sliced;
        }
        placed.push_back(p);
    }
    // Frames without a border are skipped, so this keeps the test from passing with too few
    // compared.
    ASSERT_GE(placed.size(), 8u);
    Frame();
    const fs::path shot =
        fs::temp_directory_path() / ("ostrel_frames_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SavePng(shot.string(), error)) << error;
    ui->SetRenderer(nullptr);
    const auto pixels = content_testing::LoadPixels(shot);
    fs::remove(shot);
    for (const auto& load : loads) load.Release();

    // Top-left pixel of a rectangle centred at c (canvas units, y up) on the picture (rows from the top).
    auto left = [&](engine::Vector2 c, engine::Vector2 size) { return int(kWidth / 2 + c.x - size.x / 2); };
    // The y axis is flipped here: centre y 380 and height 90 give row 450 - 380 - 45 = 25.
    auto top = [&](engine::Vector2 c, engine::Vector2 size) { return int(kHeight / 2 - c.y - size.y / 2); };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.frame.address);
        // A third of the picture: a border too small for the rounded corner lets the stretch reach into it.
        const int corner = int(std::min(p.native.x, p.native.y) / 3);
        const int nx = left(p.nativeCentre, p.native), ny = top(p.nativeCentre, p.native);
        const int sx = left(p.stretchedCentre, p.stretchedSize), sy = top(p.stretchedCentre, p.stretchedSize);
        EXPECT_LT(CornerDifference(pixels, nx, ny, pixels, sx, sy, corner), 2.0) << "top-left corner";
        const int cornerBR = corner;
        // The square is measured back from the far edges: for 100 x 90 the corner is 30, so it
        // starts 70 right of and 60 below the top-left pixel.
        EXPECT_LT(CornerDifference(pixels, nx + int(p.native.x) - cornerBR, ny + int(p.native.y) - cornerBR,
                                   pixels, sx + int(p.stretchedSize.x) - cornerBR,
                                   sy + int(p.stretchedSize.y) - cornerBR, cornerBR),
                  2.0)
            << "bottom-right corner";
    }
}

}  // namespace
