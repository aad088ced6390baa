// Fuzzes the text decoding of files (byte-order marks of UTF-8, UTF-16 and
// UTF-32 in either order, else UTF-8): any bytes must decode to valid UTF-8
// without a crash, and the decoder that takes the bytes a piece at a time (the
// backup copy's) must give the very text of decoding them whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Files.h"
#include "foundation/data/TextDecoder.h"

namespace {

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += 1 + extra;
    }
    return true;
}

// The bytes decoded in pieces whose sizes the first byte chooses (1 to 16).
std::string DecodedInPieces(std::string_view bytes) {
    const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes.front()) % 16;
    std::string text;
    Halvorn::IO::TextDecoder decoder([&](std::string_view part) { text.append(part); });
    for (std::size_t at = 0; at < bytes.size(); at += piece) decoder.Add(bytes.substr(at, piece));
    decoder.Finish();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string whole = engine::DecodeText(bytes);
    if (!IsUtf8(whole) || DecodedInPieces(bytes) != whole)
        std::abort();
    return 0;
}
