/*
 * Turns PNG files and the renderer's last frame into plain RGBA bytes and measures how far two
 * pictures differ. A captured frame goes through a temporary PNG and the same loader as the stored
 * reference, so both sides reach Compare in the same format. ExpectMatchesReference joins these
 * steps into one test check, or rewrites the reference on request. The Write functions go the
 * other way and produce small pictures from a colour function.
 */
#include "engine/ui/testing/PixelReference.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/SdlRenderer.h"

namespace engine::testing {
namespace {

// A null surface gives empty Pixels, which is how a failed load reaches the callers. The passed
// surface stays the caller's to free; only the converted copy is freed here.
Pixels FromSurface(SDL_Surface* loaded) {
    Pixels out;
    if (!loaded)
        return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    out.w = s->w;
    out.h = s->h;
    // Copies row by row because a surface's pitch may be larger than width * 4; the result has no
    // padding.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        out.rgba.insert(out.rgba.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// The process id separates test processes running side by side, the counter separates calls within
// one.
std::filesystem::path TempPng(const std::string& stem) {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           ("ostrel_" + stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".png");
}

// Calls `colourAt` once per pixel, rows from the top. The file stays on disk for the caller.
std::filesystem::path SavePicture(const std::string& stem, int size,
                                  const std::function<Color(int, int)>& colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < size; ++x) {
            const Color c = colourAt(x, y);
            Uint8* p = row + x * 4;
            p[0] = Color::Byte(c.r);
            p[1] = Color::Byte(c.g);
            p[2] = Color::Byte(c.b);
            p[3] = Color::Byte(c.a);
        }
    }
    const auto path = TempPng(stem);
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    return path;
}

}  // namespace

// Does not check the range: x must be below w and y below h. With w = 16, pixel (3, 2) starts at
// byte (2 * 16 + 3) * 4 = 140.
Color Pixels::At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

Pixels LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    Pixels out = FromSurface(loaded);
    if (loaded)
        SDL_FreeSurface(loaded);
    return out;
}

Pixels Capture(SdlRenderer& renderer) {
    const auto path = TempPng("capture");
    std::string error;
    if (!renderer.SavePng(path.string(), error)) {
        // ASSERT macros need a void function, so this records the failure and returns an empty
        // picture, which the caller has to expect.
        ADD_FAILURE() << error;
        return {};
    }
    Pixels out = LoadPng(path);
    std::filesystem::remove(path);
    return out;
}

Pixels Downscale(const Pixels& picture, int width, int height) {
    Pixels out;
    out.w = width;
    out.h = height;
    out.rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Neighbouring blocks share their bounds, so no source pixel is skipped when
            // shrinking: 10 pixels to 4 gives 0-2, 2-5, 5-7 and 7-10, ends excluded. The max keeps
            // a block at least one pixel wide when the target is larger than the source, which
            // also keeps the divisor above zero.
            const int x0 = x * picture.w / width, x1 = std::max(x0 + 1, (x + 1) * picture.w / width);
            const int y0 = y * picture.h / height, y1 = std::max(y0 + 1, (y + 1) * picture.h / height);
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += picture.rgba[static_cast<std::size_t>((sy * picture.w + sx) * 4 + c)];
                out.rgba[static_cast<std::size_t>((y * width + x) * 4 + c)] =
                    static_cast<std::uint8_t>(sum / ((x1 - x0) * (y1 - y0)));
            }
        }
    }
    return out;
}

PixelDifference Compare(const Pixels& a, const Pixels& b) {
    PixelDifference d;
    // Returns the largest possible difference, so unequal sizes fail any sensible limit. Catching
    // empty pictures here also avoids dividing by zero below.
    if (a.w != b.w || a.h != b.h || a.rgba.empty())
        return {255, 1};
    int far = 0;
    double total = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        const int diff = std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
        total += diff;
        if (diff > 24)
            ++far;
    }
    // Both figures count channels, alpha included. In a 2 x 1 picture (8 channels) one channel off
    // by 40 gives a mean of 5 and a share of 0.125.
    d.mean = total / static_cast<double>(a.rgba.size());
    d.farShare = static_cast<double>(far) / static_cast<double>(a.rgba.size());
    return d;
}

void ExpectMatchesReference(SdlRenderer& renderer, const std::string& name, double maxMean,
                            double maxFarShare) {
    const auto reference =
        std::filesystem::path(OSTREL_SOURCE_DIR) / "engine/render/testdata" / (name + ".png");
    // Any value starting with 1 switches to writing. It returns before the comparison, so such a
    // run checks nothing against the old picture.
    if (const char* update = std::getenv("OSTREL_UPDATE_REFERENCE"); update && *update == '1') {
        std::string error;
        ASSERT_TRUE(renderer.SavePng(reference.string(), error)) << error;
        std::cout << "reference written to " << reference << '\n';
        return;
    }
    const Pixels want = LoadPng(reference);
    // A failed ASSERT leaves this function, not the test that called it.
    ASSERT_FALSE(want.empty()) << "missing reference " << reference;
    const Pixels got = Capture(renderer);
    ASSERT_EQ(got.w, want.w) << name;
    ASSERT_EQ(got.h, want.h) << name;
    const PixelDifference d = Compare(got, want);
    EXPECT_LT(d.mean, maxMean) << name;
    EXPECT_LT(d.farShare, maxFarShare) << name << ": channels far from the reference";
}

std::filesystem::path WriteQuarters() {
    // The quarters are (30, 60, 220) and (255, 60, 40) above, (30, 200, 40) and (255, 200, 220)
    // below. All four differ, so a flipped or turned picture shows.
    return SavePicture("quarters", 16, [](int x, int y) {
        const bool right = x >= 8;
        const bool bottom = y >= 8;
        return Color::FromBytes(right ? 255 : 30, bottom ? 200 : 60, right != bottom ? 40 : 220);
    });
}

std::filesystem::path WriteFramed(int size, int border, Color frame, Color middle) {
    return SavePicture("framed", size, [=](int x, int y) {
        // Size 8 with border 2 leaves a 4 x 4 middle; a border of half the size or more leaves
        // none.
        const bool edge = x < border || y < border || x >= size - border || y >= size - border;
        return edge ? frame : middle;
    });
}

}  // namespace engine::testing
