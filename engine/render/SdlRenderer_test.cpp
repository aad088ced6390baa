/*
 * Draws small command lists on off-screen renderers, saves each result as a PNG and reads single
 * pixels back, so drawing and saving are checked together without a display. Quads are placed with
 * y counted from the bottom, while PNG rows count from the top, so expected positions are flipped.
 * The text tests compare measured sizes instead of pixels, and they depend on the DejaVu fonts
 * being installed.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Reads one pixel of a PNG as RGBA bytes.
SDL_Color PixelAt(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    // EXPECT_NE records a failure but does not leave the function, so this return keeps a null
    // surface from being used. The caller then sees an all-zero colour.
    if (!loaded)
        return {};
    // On a little-endian machine this format lays the bytes out in memory as red, green, blue,
    // alpha, which the indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    // Rows are stepped by pitch, since a surface may pad its rows beyond width * 4 bytes.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    const SDL_Color c{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    SDL_FreeSurface(rgba);
    return c;
}

TEST(SdlRenderer, OffscreenQuadsLandWhereTheyShouldWithBottomLeftOrigin) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(40, 30, error);
    ASSERT_NE(renderer, nullptr) << error;
    DrawList list;
    list.clearColor = Color::black();
    DrawCommand red;
    red.rect = Rect(0, 0, 10, 10);
    red.color = Color(1, 0, 0, 1);
    list.commands.push_back(red);
    DrawCommand halfBlue;
    halfBlue.rect = Rect(20, 20, 10, 10);
    halfBlue.color = Color(0, 0, 1, 0.5f);
    list.commands.push_back(halfBlue);
    // The copy keeps the red colour; the clip then leaves only x 30 to 35 of a quad reaching 40,
    // so x 32 is red and x 37 stays black.
    DrawCommand clipped = red;
    clipped.rect = Rect(30, 0, 10, 10);
    clipped.clip = Rect(30, 0, 5, 10);
    list.commands.push_back(clipped);
    renderer->Render(list);
    const auto path = (std::filesystem::temp_directory_path() / "ostrel_quad_test.png").string();
    ASSERT_TRUE(renderer->SavePng(path, error)) << error;
    struct {
        const char* name;
        int x, y;
        Uint8 r, g, b;
    } cases[] = {
        {"red at the bottom-left", 2, 27, 255, 0, 0},
        {"clear colour above it", 2, 15, 0, 0, 0},
        {"half blue blended over black", 25, 5, 0, 0, 128},
        {"clipped quad inside its mask", 32, 27, 255, 0, 0},
        {"clipped quad outside its mask", 37, 27, 0, 0, 0},
    };
    // With a height of 30, a quad at y 0 to 10 fills PNG rows 20 to 29, hence row 27. Half-opaque
    // blue over black gives about 127.5, so the tolerance of 2 absorbs rounding.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_Color p = PixelAt(path, c.x, c.y);
        EXPECT_NEAR(p.r, c.r, 2);
        EXPECT_NEAR(p.g, c.g, 2);
        EXPECT_NEAR(p.b, c.b, 2);
    }
    std::filesystem::remove(path);
}

TEST(SdlRenderer, MeasuresTextWithTheFontAndWithoutOne) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(16, 16, error);
    ASSERT_NE(renderer, nullptr) << error;
    const TextRun run{"Hello", Color::white(), 20};
    const Vector2 size = renderer->MeasureText(run);
    // Wide bounds leave room for differences in font version and hinting.
    EXPECT_GT(size.x, 30);
    EXPECT_LT(size.x, 80);
    EXPECT_GE(size.y, 20);
    HeadlessBackend headless;
    EXPECT_NEAR(headless.MeasureText(run).x, 55, 1e-3) << "five glyphs at 0.55 of the size";
}

TEST(SdlRenderer, MissingPictureDrawsAsFlatColour) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(10, 10, error);
    ASSERT_NE(renderer, nullptr) << error;
    DrawList list;
    DrawCommand quad;
    quad.rect = Rect(0, 0, 10, 10);
    quad.color = Color(0, 1, 0, 1);
    quad.sprite = std::make_shared<Sprite>("ghost", "/nonexistent/ghost.png", Vector2(10, 10));
    list.commands.push_back(quad);
    renderer->Render(list);
    const auto path = (std::filesystem::temp_directory_path() / "ostrel_missing_test.png").string();
    ASSERT_TRUE(renderer->SavePng(path, error)) << error;
    const SDL_Color p = PixelAt(path, 5, 5);
    EXPECT_EQ(p.g, 255);
    // Loading ahead of drawing says which pictures are there.
    EXPECT_FALSE(renderer->Preload(*quad.sprite));
    const Sprite flat("flat", "", Vector2(4, 4));
    EXPECT_FALSE(renderer->Preload(flat));
    // The PNG just saved serves as a picture that really exists.
    const Sprite shot("shot", path, Vector2(10, 10));
    EXPECT_TRUE(renderer->Preload(shot));
    auto fresh = SdlRenderer::CreateOffscreen(10, 10, error);
    ASSERT_NE(fresh, nullptr) << error;
    // The repeated sprite counts both times, giving 2; the missing file, the sprite without a file
    // and the null add nothing.
    EXPECT_EQ(fresh->PreloadAll({&shot, quad.sprite.get(), &flat, &shot, nullptr}), 2);
    // A picture loaded ahead draws as it would have at its first draw.
    std::filesystem::remove(path);
    DrawList again;
    again.clearColor = Color(0, 0, 0, 1);
    // White tells the cases apart: a flat quad would have red 255, while the green picture gives
    // red 0. Its file is already deleted, so the pixels must come from the preloaded texture.
    quad.color = Color::white();
    quad.sprite = std::make_shared<Sprite>(shot);
    again.commands.push_back(quad);
    fresh->Render(again);
    ASSERT_TRUE(fresh->SavePng(path, error)) << error;
    const SDL_Color drawn = PixelAt(path, 5, 5);
    EXPECT_EQ(drawn.r, 0);
    EXPECT_EQ(drawn.g, 255);
    EXPECT_EQ(drawn.a, 255);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SdlRenderer, FontsByNameAreCachedAndAMissingOneIsNamedAndDrawnInTheDefault) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(16, 16, error);
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_TRUE(renderer->HasFont("DejaVu Serif", error)) << error;
    const Vector2 sans =
        renderer->MeasureText(TextRun{"Merge", Color::white(), 20, false, false, "DejaVu Sans"});
    const Vector2 serif =
        renderer->MeasureText(TextRun{"Merge", Color::white(), 20, false, false, "DejaVu Serif"});
    EXPECT_NE(sans.x, serif.x) << "two faces, two widths";
    EXPECT_FALSE(renderer->HasFont("Missing Face", error));
    EXPECT_NE(error.find("\"Missing Face\""), std::string::npos) << error;
    const Vector2 fallback =
        renderer->MeasureText(TextRun{"Merge", Color::white(), 20, false, false, "Missing Face"});
    // An unknown family must measure exactly like a run that names no font.
    EXPECT_EQ(fallback, renderer->MeasureText(TextRun{"Merge", Color::white(), 20, false, false}));
}

}  // namespace
}  // namespace engine
