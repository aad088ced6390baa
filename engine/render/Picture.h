#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {

// How a picture keeps its pixels: four bytes (red, green, blue, alpha) or three (no alpha).
enum class PictureFormat { RGBA32, RGB24 };

// A picture held in memory, row by row from the top: what the game draws
// into, downloads or hands to another program (an e-mail attachment, a
// player's portrait).
class Picture : public Object {
  public:
    Picture(int width, int height, PictureFormat format = PictureFormat::RGBA32, std::string name = {});

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    PictureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == PictureFormat::RGBA32 ? 4 : 3; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The pixel at (x, y) from the top left; transparent black outside the picture.
    Color GetPixel(int x, int y) const;
    // Sets the pixel at (x, y); nothing outside the picture. RGB24 keeps no alpha.
    void SetPixel(int x, int y, Color color);
    // A new size; the pixels become transparent black.
    void Resize(int width, int height);
    // Takes the size and the pixels of `other`, converted to this picture's format.
    void CopyFrom(const Picture& other);

  private:
    int width_ = 0;
    int height_ = 0;
    PictureFormat format_;
    std::vector<std::uint8_t> pixels_;
};

// The picture as PNG bytes; nullopt, with the reason in `error`, when it cannot be encoded.
std::optional<std::string> EncodePng(const Picture& picture, std::string& error);
// The picture a PNG holds, in RGBA32; null, with the reason in `error`, when
// the bytes are not a PNG that decodes.
std::shared_ptr<Picture> DecodePng(std::string_view bytes, std::string& error);

}  // namespace engine
