#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The size of a picture file, found by decoding it the way the renderer will.
struct PictureFileInfo {
    int width = 0;
    int height = 0;
};

// Decodes a PNG from its bytes (through SDL_image, which the renderer loads
// pictures with). nullopt, with the reason in `error`, when the bytes are
// not a PNG or the decoder cannot read all of it (damaged or cut short).
std::optional<PictureFileInfo> ReadPictureFileInfo(std::string_view bytes, std::string& error);

}  // namespace engine
