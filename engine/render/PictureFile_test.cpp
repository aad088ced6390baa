/*
 * Makes a real PNG with SDL_image, reads its size back, then feeds damaged or foreign bytes to the
 * same function and checks which of the two kinds of error comes out.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// A 24 x 16 PNG with a gradient, written by SDL_image.
std::string Png() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 10);
            p[1] = static_cast<Uint8>(y * 15);
            // The product reaches 23 * 15 = 345, so it is masked to a byte; the other two channels
            // stay below 256.
            p[2] = static_cast<Uint8>((x * y) & 0xFF);
            p[3] = 255;
        }
    const auto path =
        std::filesystem::temp_directory_path() / ("ostrel_picture_" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

TEST(PictureFile, ReadsAWholePngAndRefusesDamagedOnes) {
    const std::string png = Png();
    // Makes sure that the cuts below, at 33 bytes and at half the length, really shorten the file.
    ASSERT_GT(png.size(), 60u);
    std::string error;
    const auto info = ReadPictureFileInfo(png, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->width, 24);
    EXPECT_EQ(info->height, 16);

    std::string flipped = png;
    // XOR with a non-zero value is certain to change the byte, and the checksums in a PNG reveal
    // the change.
    flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x5A);
    struct Case {
        std::string name;
        std::string bytes;
        std::string errorPart;
    } cases[] = {
        {"cut in half", png.substr(0, png.size() / 2), "cannot be decoded"},
        {"only the header", png.substr(0, 33), "cannot be decoded"},
        {"a damaged byte", flipped, "cannot be decoded"},
        {"not a png", "GIF89a......", "not a PNG"},
        {"empty", "", "not a PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadPictureFileInfo(c.bytes, error));
        // Only a part is compared, since the decoder's own wording may follow.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
