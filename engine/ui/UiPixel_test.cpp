// Pixel test: a small fixed UI tree drawn by SDL's software renderer (no
// display needed) is compared with engine/render/testdata/ui_reference.png.
// To regenerate the reference after an intended change of drawing, run
//   OSTREL_UPDATE_REFERENCE=1 ./engine/engine_tests --gtest_filter='UiPixel*'
// and look at the new picture before committing it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

const std::filesystem::path kReference =
    std::filesystem::path(OSTREL_SOURCE_DIR) / "engine/render/testdata/ui_reference.png";

// A 16 x 16 picture with four coloured quarters, written for the test.
std::filesystem::path WriteQuarters() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 16; ++x) {
            const bool right = x >= 8;
            const bool bottom = y >= 8;
            Uint8* p = row + x * 4;
            p[0] = right ? 255 : 30;
            p[1] = bottom ? 200 : 60;
            p[2] = right != bottom ? 40 : 220;
            p[3] = 255;
        }
    }
    auto path =
        std::filesystem::temp_directory_path() / ("ostrel_quarters_" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    return path;
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
};

Pixels Load(const std::filesystem::path& path) {
    Pixels out;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded)
        return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    out.w = s->w;
    out.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        out.rgba.insert(out.rgba.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

class UiPixelTest : public testing::UiFixture {};

TEST_F(UiPixelTest, SmallUiTreeMatchesTheReferenceImage) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(160, 120, error);
    ASSERT_NE(renderer, nullptr) << error;
    Screen::SetSize(160, 120);
    ui->SetRenderer(renderer.get());
    const auto picture = WriteQuarters();

    Canvas* canvas = MakeCanvas();
    auto* background = MakeGraphic("background", canvas->gameObject(), {0, 0}, {0, 0});
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    background->color = Color::FromBytes(40, 44, 60);
    auto* image = MakeGraphic("picture", canvas->gameObject(), {-50, 20}, {48, 48});
    image->SetSprite(std::make_shared<Sprite>("quarters", picture.string(), Vector2(16, 16)));
    auto* bar = MakeGraphic("bar", canvas->gameObject(), {20, 20}, {60, 16});
    bar->color = Color::FromBytes(90, 200, 120);
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.5f);
    // A half-transparent panel over a red square.
    MakeGraphic("red", canvas->gameObject(), {55, 20}, {30, 30})->color = Color(1, 0, 0, 1);
    auto* panel = MakeGraphic("panel", canvas->gameObject(), {55, 20}, {40, 20});
    panel->color = Color(1, 1, 1, 1);
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A mask cutting a wide yellow bar down to its own rectangle.
    auto* window = MakeRect("window", canvas->gameObject(), {-50, -25}, {40, 12});
    window->gameObject()->AddComponent<RectMask2D>();
    MakeGraphic("yellow", window->gameObject(), {0, 0}, {120, 40})->color = Color(1, 0.9f, 0.1f, 1);
    auto* label = MakeGraphic<RichTextLabel>("label", canvas->gameObject(), {25, -30}, {100, 30});
    label->SetFontSize(16);
    label->alignment = TextAnchor::MiddleCenter;
    label->SetText("Ost<color=#FF8040>rel</color>");

    Frame();
    const auto shot =
        std::filesystem::temp_directory_path() / ("ostrel_ui_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SavePng(shot.string(), error)) << error;
    std::filesystem::remove(picture);
    ui->SetRenderer(nullptr);

    if (const char* update = std::getenv("OSTREL_UPDATE_REFERENCE"); update && *update == '1') {
        std::filesystem::create_directories(kReference.parent_path());
        std::filesystem::copy_file(shot, kReference, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(shot);
        GTEST_SKIP() << "reference written to " << kReference;
    }
    const Pixels got = Load(shot);
    const Pixels want = Load(kReference);
    std::filesystem::remove(shot);
    ASSERT_EQ(want.w, 160) << "missing reference " << kReference;
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    // Font rasterisers differ a little between versions: allow small
    // differences, and a few larger ones at glyph edges.
    int far = 0;
    double total = 0;
    for (std::size_t i = 0; i < got.rgba.size(); ++i) {
        const int d = std::abs(static_cast<int>(got.rgba[i]) - static_cast<int>(want.rgba[i]));
        total += d;
        if (d > 24)
            ++far;
    }
    const double mean = total / static_cast<double>(got.rgba.size());
    EXPECT_LT(mean, 1.0);
    EXPECT_LT(far, static_cast<int>(got.rgba.size() / 200)) << "channels far from the reference";
}

}  // namespace
}  // namespace engine
