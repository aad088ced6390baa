#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {
class SdlRenderer;
}

namespace engine::testing {

// Pixels of a picture, RGBA, rows top-down.
struct Pixels {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    // The pixel at x from the left and y from the top.
    Color At(int x, int y) const;
    bool empty() const { return w == 0; }
};

Pixels LoadPng(const std::filesystem::path& path);
// The renderer's last frame.
Pixels Capture(SdlRenderer& renderer);
// Averages blocks down to a size (the picture must be a whole multiple of it, or close).
Pixels Downscale(const Pixels& picture, int width, int height);

// How far two pictures of one size differ: the mean channel difference and
// the share of channels more than 24 apart (font rasterisers differ a little
// between versions, at glyph edges most).
struct PixelDifference {
    double mean = 0;
    double farShare = 0;
};
PixelDifference Compare(const Pixels& a, const Pixels& b);

// Compares the renderer's last frame with engine/render/testdata/<name>.png.
// With OSTREL_UPDATE_REFERENCE=1 it writes the reference instead (look at
// the picture before committing it). Fails the test when they differ.
void ExpectMatchesReference(SdlRenderer& renderer, const std::string& name, double maxMean = 1.0,
                            double maxFarShare = 0.005);

// A 16 x 16 picture with four coloured quarters, written to a temporary file.
std::filesystem::path WriteQuarters();
// A picture with a one-colour frame `border` pixels wide around another colour.
std::filesystem::path WriteFramed(int size, int border, Color frame, Color middle);

}  // namespace engine::testing
