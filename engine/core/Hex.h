#pragma once

#include <cstddef>
#include <string>

namespace engine::Hex {

// Appends a byte as two lowercase hex digits.
inline void AppendByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// The bytes as lowercase hex, two digits a byte.
inline std::string Encode(const unsigned char* bytes, std::size_t count) {
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) AppendByte(out, bytes[i]);
    return out;
}

// The value of one hex digit (either case); -1 for any other character.
inline int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace engine::Hex
