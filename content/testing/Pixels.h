#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace content_testing {

// A picture's pixels as RGBA bytes, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

inline Pixels LoadPixels(const std::filesystem::path& path) {
    Pixels out;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded)
        return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    out.width = s->w;
    out.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.rgba.insert(out.rgba.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// How far apart two pictures of one size are: the mean difference of all
// channels (0-255), and the largest difference between the mean colours of
// matching blocks (block x block pixels), which a shifted edge barely moves
// but a different shape or colour does.
struct Difference {
    double mean = 0;
    double worstBlock = 0;
};

inline Difference Compare(const Pixels& a, const Pixels& b, int block) {
    Difference d;
    if (a.width != b.width || a.height != b.height || a.rgba.empty())
        return {255, 255};
    double total = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) total += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    d.mean = total / static_cast<double>(a.rgba.size());
    for (int by = 0; by + block <= a.height; by += block) {
        for (int bx = 0; bx + block <= a.width; bx += block) {
            for (int c = 0; c < 4; ++c) {
                double sa = 0, sb = 0;
                for (int y = by; y < by + block; ++y)
                    for (int x = bx; x < bx + block; ++x) {
                        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4 + c;
                        sa += a.rgba[i];
                        sb += b.rgba[i];
                    }
                d.worstBlock = std::max(d.worstBlock, std::abs(sa - sb) / (block * block));
            }
        }
    }
    return d;
}

}  // namespace content_testing
