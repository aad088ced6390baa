#pragma once

#include <cmath>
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
    // Font family by name ("DejaVu Sans"); empty is the renderer's default font.
    std::string font{};
};

// A parallelogram on screen: a point of a rectangle at fractions (u, v) of
// its width and height lies at origin + right * u + up * v. Rotated and
// sheared drawing goes through it.
struct ScreenQuad {
    Vector2 origin;
    Vector2 right;
    Vector2 up;
    Vector2 At(float u, float v) const { return origin + right * u + up * v; }
    // Upright when its sides run along the screen's axes with the picture the right way up.
    bool IsUpright() const {
        return std::abs(right.y) < 1e-3f && std::abs(up.x) < 1e-3f && right.x >= 0 && up.y >= 0;
    }
};

// A corner of a triangle drawn with a picture: screen position, colour and
// texture coordinate (0..1 of the sprite, v upwards).
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A piece of one run on one line of text, x units from the line's start.
struct TextSegment {
    int run = 0;
    std::string text;
    float x = 0;
    float width = 0;
    float height = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    // Without the spaces a wrap left at its end.
    float width = 0;
    float height = 0;
};

// One thing to draw, in screen pixels with the origin at the bottom-left.
struct DrawCommand {
    enum class Kind { Quad, Text, Triangles };
    Kind kind = Kind::Quad;
    Rect rect;
    // Tint times the alpha of every canvas group above.
    Color color;
    // Quads: the picture (none for a flat colour) and the part of it shown, in 0..1 of the sprite.
    std::shared_ptr<const Sprite> sprite;
    Rect uv{0, 0, 1, 1};
    // Text: styled runs, broken into lines in the label's own units, laid out in
    // a box of layoutSize units that covers rect (or quad when rotated).
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    Vector2 layoutSize;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Rotated or mirrored quads and text: where the rectangle really lies (rect is its bounding box).
    std::optional<ScreenQuad> quad;
    // Triangles: three vertices each, drawn with the sprite (or flat).
    std::vector<DrawVertex> vertices;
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
