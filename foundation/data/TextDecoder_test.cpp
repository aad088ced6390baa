#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "foundation/data/TextDecoder.h"

namespace Halvorn::IO {
namespace {

// The text the decoder hands on when the bytes come `size` at a time.
std::string DecodedInPieces(const std::string& bytes, std::size_t size, std::size_t* pieces = nullptr) {
    std::string text;
    std::size_t handed = 0;
    TextDecoder decoder([&](std::string_view piece) {
        EXPECT_FALSE(piece.empty());
        text.append(piece);
        ++handed;
    });
    for (std::size_t at = 0; at < bytes.size(); at += size)
        decoder.Add(std::string_view(bytes).substr(at, size));
    decoder.Finish();
    if (pieces)
        *pieces = handed;
    return text;
}

// Whatever the bytes and wherever the pieces are cut, the text is the one
// decoding the whole file at once gives: a copy streamed through the decoder
// writes the same bytes as one made from the whole text.
TEST(TextDecoderTest, GivesTheTextOfTheWholeFileWhereverThePiecesAreCut) {
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"only the mark", mark},
        {"shorter than a mark", "{}"},
        {"ASCII after the mark", mark + "{\"name\":\"Ada\",\"level\":12}"},
        {"ASCII without a mark", "{\"name\":\"Ada\"}"},
        {"two marks: the second is text", mark + mark + "{}"},
        {"two-, three- and four-byte letters", mark + "{\"n\":\"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8E\xB2\"}"},
        {"a stray continuation byte", mark + "ab\x80"
                                             "cd"},
        {"an overlong form", mark + "a\xC0\xAF"
                                    "b\xE0\x80\xAF"},
        {"an encoded surrogate", "x\xED\xA0\x80y"},
        {"past the last scalar value", "x\xF4\x90\x80\x80y\xF5\x80\x80\x80"},
        {"a sequence broken by ASCII", mark + "a\xE2\x82z and on"},
        {"a sequence cut off by the end", mark + "abc\xF0\x9F\x8E"},
        {"a lead byte at the very end", "abc\xC3"},
        {"damage followed by good letters", mark + "\xFF"
                                                   "caf\xC3\xA9 \xE2\x82\xAC"},
        {"UTF-16, little end first", std::string("\xFF\xFE{\0\"\0a\0\"\0}\0", 12)},
        {"UTF-16, big end first", std::string("\xFE\xFF\0{\0}\xD8\x3D\xDE\x00", 10)},
        {"UTF-32, little end first", std::string("\xFF\xFE\0\0{\0\0\0}\0\0\0", 12)},
        {"UTF-32, big end first", std::string("\0\0\xFE\xFF\0\0\0{\0\0\0}", 12)},
        {"a UTF-16 mark after the UTF-8 one", mark + "\xFF\xFE{\0}\0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string whole = engine::DecodeText(c.bytes);
        for (std::size_t size :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{64}}) {
            SCOPED_TRACE(size);
            EXPECT_EQ(DecodedInPieces(c.bytes, size), whole);
        }
    }
}

// A save is passed on as it comes, not held until the end.
TEST(TextDecoderTest, PassesUtf8OnAsItComes) {
    std::string bytes = "\xEF\xBB\xBF";
    for (int i = 0; i < 1000; ++i) bytes += "{\"stack\":\"\xC3\xA9t\xC3\xA9\"},";
    std::size_t pieces = 0;
    EXPECT_EQ(DecodedInPieces(bytes, 1000, &pieces), bytes.substr(3));
    EXPECT_GE(pieces, bytes.size() / 1000);
}

}  // namespace
}  // namespace Halvorn::IO
