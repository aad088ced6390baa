#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A picture an image can show: a PNG file (or a part of one) with its size in
// pixels. A sprite without a file draws as a flat colour of its image, so
// content can name sprites before their pictures exist.
class Sprite : public Object {
  public:
    Sprite(std::string name, std::string texturePath, Vector2 size, Rect textureRect = {})
        : name_(std::move(name)),
          texturePath_(std::move(texturePath)),
          size_(size),
          textureRect_(textureRect) {}

    const std::string& name() const { return name_; }
    const std::string& texturePath() const { return texturePath_; }
    bool hasPicture() const { return !texturePath_.empty(); }
    // Size in pixels (the part of the texture it covers).
    Vector2 size() const { return size_; }
    // The part of the texture in pixels from its top-left; empty means the whole texture.
    const Rect& textureRect() const { return textureRect_; }

  private:
    std::string name_;
    std::string texturePath_;
    Vector2 size_;
    Rect textureRect_;
};

}  // namespace engine
