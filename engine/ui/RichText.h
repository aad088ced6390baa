#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// The markup a rich-text label understands: <b>, <i>, <color=#RRGGBB[AA]> or
// <color=name>, <size=N>, each closed by its </tag>, and <br>. Anything else
// in angle brackets is shown as it is written.
struct RichTextParse {
    std::vector<TextRun> runs;
    // Visible characters (code points, markup excluded).
    int characterCount = 0;
};

// Splits marked-up text into styled runs, keeping at most maxVisible visible
// characters (negative keeps all).
RichTextParse ParseRichText(std::string_view text, const TextRun& base, bool markup = true,
                            int maxVisible = -1);

// Code points in UTF-8 text, and its length in 16-bit units (as the game's
// string lengths count).
int CountCodePoints(std::string_view text);
int Utf16Length(std::string_view text);

}  // namespace engine
