/*
 * Checks the text scanners with tables of small inputs, each worked out by hand. The first two
 * tests call the scanner while the table is built, so their loops just compare `got` with `want`;
 * the indentation test stores the arguments and calls it inside the loop. The trace names the
 * failing row.
 */
#include "foundation/util/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In the shared text the escaped quote is at index 2 and the free one at 4, with a total length of
// 6. Starting at 4 finds 4 because the start is included, and starting at 5 finds nothing.
TEST(StringUtils, UnescapedSearches) {
    // a \ " b " c
    const std::string text = "a\\\"b\"c";
    struct {
        std::string name;
        std::string text;
        int got;
        int want;
    } cases[] = {
        {"escaped quote is stepped over", text, StringUtils::FindNextUnescapedCharacterIndex(text, '"', 0),
         4},
        {"from the unescaped one itself", text, StringUtils::FindNextUnescapedCharacterIndex(text, '"', 4),
         4},
        {"none after", text, StringUtils::FindNextUnescapedCharacterIndex(text, '"', 5), -1},
        {"quote at 0", "\"x", StringUtils::FindNextUnescapedCharacterIndex("\"x", '"', 0), 0},
        {"missing", "abc", StringUtils::FindNextUnescapedCharacterIndex("abc", '"', 0), -1},
        {"two backslashes still escape", "\\\\\"",
         StringUtils::FindNextUnescapedCharacterIndex("\\\\\"", '"', 0), -1},
        {"backwards from the end", text, StringUtils::FindPreviousUnescapedCharacterIndex(text, '"', 5), 4},
        {"backwards over the escaped one", text,
         StringUtils::FindPreviousUnescapedCharacterIndex(text, '"', 3), -1},
        {"backwards to index 0", "\"\\\"", StringUtils::FindPreviousUnescapedCharacterIndex("\"\\\"", '"', 2),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

// The rows cover the borders of a line. In "a\n" the next line would start at 2, which is the
// length, so the result is -1. In "ab \t\n" the backward walk passes the line feed, tab and space
// before it stops at index 1.
TEST(StringUtils, LinesAndWhitespace) {
    struct {
        std::string name;
        int got;
        int want;
    } cases[] = {
        {"CR LF is one break", StringUtils::FindNextLineStartIndex("a\r\nb", 0), 3},
        {"lone CR", StringUtils::FindNextLineStartIndex("a\rb", 0), 2},
        {"break that ends the text", StringUtils::FindNextLineStartIndex("a\n", 0), -1},
        {"no break", StringUtils::FindNextLineStartIndex("abc", 0), -1},
        {"line start after LF", StringUtils::FindLineStartIndex("ab\ncd", 4), 3},
        {"line start on the first line", StringUtils::FindLineStartIndex("abcd", 2), 0},
        {"line start at the break itself", StringUtils::FindLineStartIndex("ab\ncd", 2), 3},
        {"previous non-blank", StringUtils::FindPreviousNonWhitespaceCharacter("ab \t\n", 4), 1},
        {"all blank", StringUtils::FindPreviousNonWhitespaceCharacter("  ", 1), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

// `from` may point anywhere in the line, since the line's start is looked up first. For "a\n
// b\nc" with `from` 3, the line starts at 2 and its four spaces at a width of 2 make 2 levels.
TEST(StringUtils, IndentLevels) {
    struct {
        std::string text;
        int from, spaces, want;
    } cases[] = {
        // A tab and six spaces: the two spaces left over do not count.
        {"\t      x\ny", 3, 4, 2},
        {"        x\ny", 0, 4, 2},
        // A tab resets the space count.
        {"\t \tx\ny", 0, 4, 2},
        {"a\n    b\nc", 3, 2, 2},
        // The last line has no break after it, nor has a line whose break ends the text.
        {"    last", 2, 4, 0},
        {"    x\n", 2, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtils::GetLineIndentLevel(c.text, c.from, c.spaces), c.want);
    }
}

}  // namespace
