#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Measures one piece of text in one style: its advance width and line height.
using TextMeasure = std::function<Vector2(const TextRun&)>;

// Styled runs broken into lines. The one line breaker of the engine: labels
// measure their preferred size with it and renderers draw what it answers,
// so a label is as tall as it draws.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
    // Lines were dropped or shortened to fit (an ellipsis ends the last kept line).
    bool truncated = false;
};

struct TextLayoutOptions {
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    // Words move to the next line past this width when wrapping.
    float maxWidth = kUnbounded;
    bool wrap = true;
    // With an ellipsis, lines past maxHeight are dropped (one always stays)
    // and a line that ends cut short ends with "..." within maxWidth.
    float maxHeight = kUnbounded;
    bool ellipsis = false;
};

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                      const TextMeasure& measure);

// Whether every line fits the width and the lines fit the height (half a unit of slack for rounding).
bool TextFits(const TextLayout& layout, float maxWidth, float maxHeight);

}  // namespace engine
