/*
 * Checks the line breaker with a fixed-width measure, so that the expected breaks, positions and
 * widths can be worked out by counting characters.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every character 10 wide, lines 20 high: breaks are easy to read.
Vector2 Monospace(const TextRun& run) {
    // size() counts bytes, so these widths hold for ASCII text.
    return {static_cast<float>(run.text.size()) * 10.0f, 20.0f};
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        std::string text;
        for (const TextSegment& s : line.segments) text += s.text;
        out.push_back(text);
    }
    return out;
}

TEST(TextLayout, BreaksAtSpacesNewlinesAndInsideWordsWiderThanTheLine) {
    // Each row is a text, a width limit and the lines wanted. At 30, "one  two" drops both spaces
    // at the wrap; the empty text still gives one line, so its height is 20.
    struct {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 100, {""}},
        {"one two three", 1000, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one  two", 30, {"one", "two"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutOptions options;
        options.maxWidth = c.width;
        const TextLayout layout = LayOutText({TextRun{c.text, {}, 14, false, false}}, options, Monospace);
        EXPECT_EQ(LineTexts(layout), c.lines);
        EXPECT_FLOAT_EQ(layout.height, 20.0f * static_cast<float>(c.lines.size()));
        for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width);
    }
}

TEST(TextLayout, RunsShareLinesAndTheWidthLeavesOutTheSpaceAtAWrap) {
    TextLayoutOptions options;
    options.maxWidth = 80;
    const TextLayout layout =
        LayOutText({TextRun{"red ", {}, 14, false, false}, TextRun{"bold words", {}, 14, true, false}},
                   options, Monospace);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"red bold", "words"}));
    ASSERT_EQ(layout.lines[0].segments.size(), 2u);
    EXPECT_EQ(layout.lines[0].segments[1].run, 1);
    // The space after "red" belongs to the first run, so "bold" starts at 40 and ends at 80;
    // "words" would need 80 + 10 + 50.
    EXPECT_FLOAT_EQ(layout.lines[0].segments[1].x, 40);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 80);
}

TEST(TextLayout, EllipsisKeepsTheLinesThatFitAndEndsTheLastWithinTheWidth) {
    TextLayoutOptions options;
    options.maxWidth = 70;
    options.maxHeight = 45;
    options.ellipsis = true;
    const TextLayout layout =
        LayOutText({TextRun{"one two three four", {}, 14, false, false}}, options, Monospace);
    // "three" with dots is 80 wide, too much for 70; dropping one letter gives 40 + 30. The third
    // line, "four", is over the height and goes.
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"one two", "thre..."}));
    EXPECT_TRUE(layout.truncated);
    EXPECT_LE(layout.width, 70);
}

}  // namespace
}  // namespace engine
