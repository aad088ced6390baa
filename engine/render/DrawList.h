#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A piece of text with one style, as a rich-text label's markup splits it.
struct TextRun {
    std::string text;
    Color color;
    int size = 14;
    bool bold = false;
    bool italic = false;
};

// One thing to draw, in screen pixels with the origin at the bottom-left.
struct DrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Rect rect;
    // Tint times the alpha of every canvas group above.
    Color color;
    // Quads: the picture (none for a flat colour) and the part of it shown, in 0..1 of the sprite.
    std::shared_ptr<const Sprite> sprite;
    Rect uv{0, 0, 1, 1};
    // Text: styled runs laid out in the rectangle.
    std::vector<TextRun> runs;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Masks clip what they contain.
    std::optional<Rect> clip;
};

// A frame's drawing, back to front.
struct DrawList {
    Color clearColor{0.1f, 0.1f, 0.12f, 1};
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

}  // namespace engine
