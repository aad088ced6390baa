#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The few UTF-8 steps the engine's text handling shares: counting and walking
// code points, encoding one, and taking the last one off.
namespace engine::Utf8 {

// True for the bytes that continue a sequence (10xxxxxx).
inline bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes the sequence led by `lead` claims: 1 to 4, and 1 for a byte
// that cannot lead one, so that a walk over damaged text still moves on.
inline std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

// Code points in the text, counted by their lead bytes.
inline std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (const unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// Appends one code point; surrogates and values past U+10FFFF become U+FFFD.
inline void Append(std::string& out, std::uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Removes the last code point (with all of its continuation bytes).
inline void PopBack(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(c))
            break;
    }
}

}  // namespace engine::Utf8
