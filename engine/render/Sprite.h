#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// The edges of a picture that a sliced image keeps unscaled, in pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture an image can show: a PNG file (or a part of one) with its size in
// pixels. A sprite without a file draws as a flat colour of its image, so
// content can name sprites before their pictures exist. A border marks the
// frame a sliced image keeps crisp while its middle stretches.
class Sprite : public Object {
  public:
    Sprite(std::string name, std::string texturePath, Vector2 size, Rect textureRect = {},
           SpriteBorder border = {})
        : name_(std::move(name)),
          texturePath_(std::move(texturePath)),
          size_(size),
          textureRect_(textureRect),
          border_(border) {}

    const std::string& name() const { return name_; }
    const std::string& texturePath() const { return texturePath_; }
    bool hasPicture() const { return !texturePath_.empty(); }
    // Size in pixels (the part of the texture it covers).
    Vector2 size() const { return size_; }
    // The part of the texture in pixels from its top-left; empty means the whole texture.
    const Rect& textureRect() const { return textureRect_; }
    const SpriteBorder& border() const { return border_; }

  private:
    std::string name_;
    std::string texturePath_;
    Vector2 size_;
    Rect textureRect_;
    SpriteBorder border_;
};

}  // namespace engine
