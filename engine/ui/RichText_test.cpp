/*
 * Checks the markup parser and the length functions against literal input. A helper flattens the
 * runs into one string, so that a table row can state text, style and order together.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Writes each run in brackets, followed by b, i or its size where that differs from the tests'
// base size of 14.
std::string Joined(const RichTextParse& p) {
    std::string out;
    for (const auto& r : p.runs)
        out += "[" + r.text + (r.bold ? "|b" : "") + (r.italic ? "|i" : "") +
               (r.size != 14 ? "|" + std::to_string(r.size) : "") + "]";
    return out;
}

// The count is that of the whole text even when maxVisible cuts it: a limit of 0 on "abc" gives no
// runs but a count of 3. Line breaks are left out of it.
TEST(RichText, MarkupSubsetTable) {
    const TextRun base{"", Color::white(), 14};
    struct {
        const char* in;
        int maxVisible;
        const char* want;
        int count;
    } cases[] = {
        {"plain", -1, "[plain]", 5},
        {"a <b>bold</b> c", -1, "[a ][bold|b][ c]", 8},
        {"<i>it <b>both</b></i>", -1, "[it |i][both|b|i]", 7},
        {"<size=20>big</size>", -1, "[big|20]", 3},
        {"line<br>next", -1, "[line\nnext]", 8},
        {"<u>unknown</u>", -1, "[<u>unknown</u>]", 14},
        {"<b>unclosed", -1, "[unclosed|b]", 8},
        {"stray </b> close", -1, "[stray </b> close]", 16},
        {"<size=x>bad</size>", -1, "[<size=x>bad</size>]", 18},
        {"a < b", -1, "[a < b]", 5},
        {"<b>hello</b> world", 7, "[hello|b][ w]", 11},
        {"h\xC3\xA9llo", 2, "[h\xC3\xA9]", 5},
        {"abc", 0, "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const RichTextParse p = ParseRichText(c.in, base, true, c.maxVisible);
        EXPECT_EQ(Joined(p), c.want);
        EXPECT_EQ(p.characterCount, c.count);
    }
}

TEST(RichText, ColoursByHexAndName) {
    const TextRun base{"", Color::white(), 14};
    const RichTextParse p =
        ParseRichText("<color=#FF000080>a</color><color=blue>b</color><color=#12>c</color>", base);
    // The refused #12 opens nothing, so its closing tag has nothing to match and both stay in the
    // third run as text.
    ASSERT_EQ(p.runs.size(), 3u);
    EXPECT_EQ(p.runs[0].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(p.runs[1].color, Color(0, 0, 1, 1));
    EXPECT_EQ(p.runs[2].text, "<color=#12>c</color>") << "a bad colour is shown as written";
    EXPECT_EQ(ParseRichText("<b>x</b>", base, false).runs[0].text, "<b>x</b>") << "plain text ignores markup";
}

TEST(RichText, LengthsInCodePointsAndSixteenBitUnits) {
    EXPECT_EQ(CountCodePoints("h\xC3\xA9"), 2);
    EXPECT_EQ(Utf16Length("h\xC3\xA9"), 2);
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2) << "outside the basic plane: a surrogate pair";
    EXPECT_EQ(CountCodePoints("\xF0\x9F\x98\x80"), 1);
}

}  // namespace
}  // namespace engine
